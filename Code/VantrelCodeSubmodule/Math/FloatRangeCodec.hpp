#pragma once

#include <memory>
#include <nlohmann/json.hpp>

#include "Code/VantrelCodeSubmodule/Math/FloatRange.hpp"
#include "engine/assets/FieldCodec.hpp"

namespace engine::assets {

/// A range field, stored as {"min": a, "max": b}: both members required, nothing else allowed. A read
/// makes a new range, so ranges handed out earlier keep their values.
template <>
struct FieldCodec<std::shared_ptr<Code::VantrelCodeSubmodule::Math::FloatRange>> {
    using Range = Code::VantrelCodeSubmodule::Math::FloatRange;

    static void Read(const nlohmann::json& value, std::shared_ptr<Range>& out, ReadContext& context) {
        ExpectMembers(value, {"min", "max"}, context);
        float min = 0.0f;
        float max = 0.0f;
        ReadMember(value, "min", min, context);
        ReadMember(value, "max", max, context);
        out = std::make_shared<Range>(min, max);
    }

    /// Null for a missing range.
    static nlohmann::json Write(const std::shared_ptr<Range>& value, const WriteContext& context) {
        if (!value) return nullptr;
        return {{"min", FieldCodec<float>::Write(value->Min(), context)},
                {"max", FieldCodec<float>::Write(value->Max(), context)}};
    }
};

}  // namespace engine::assets
