/*
 * Turns one camera's targets into JSON and back. Read resolves the type's name and the two
 * references and builds the entry at the end; Write produces the same three members. Both
 * directions share one name table.
 */
#pragma once

#include <nlohmann/json.hpp>

#include "Code/VantrelCodeSubmodule/Services/Camera/CameraNameText.hpp"
#include "Code/VantrelCodeSubmodule/Services/Camera/CameraTargetData.hpp"
#include "engine/assets/EnumNames.hpp"
#include "engine/assets/FieldCodec.hpp"
#include "engine/assets/ReferenceCodecs.hpp"

namespace engine::assets {

/// A camera's targets, stored as {"Type": "UpDown", "Follow": {"ref": 3}, "LookAt": {"ref": 4}}; the
/// type is required, a missing target is none.
template <>
struct FieldCodec<Code::VantrelCodeSubmodule::Services::Camera::CameraTargetData> {
    using Data = Code::VantrelCodeSubmodule::Services::Camera::CameraTargetData;
    using CameraName = Code::Game::UtilityEnums::CameraName;

    static void Read(const nlohmann::json& value, Data& out, ReadContext& context) {
        ExpectMembers(value, {"Type", "Follow", "LookAt"}, context);
        const auto type = value.find("Type");
        // The code below dereferences the iterator, so it relies on Fail not returning.
        if (type == value.end()) context.Fail("the member 'Type' is missing");
        CameraName name{};
        {
            // The guard lives only for this block, so the context has left "Type" before the
            // targets are read.
            auto at = context.Enter("Type");
            name = static_cast<CameraName>(Names().Read(*type, context));
        }
        Ref<Transform> follow;
        Ref<Transform> lookAt;
        if (value.contains("Follow")) ReadMember(value, "Follow", follow, context);
        if (value.contains("LookAt")) ReadMember(value, "LookAt", lookAt, context);
        // Assigned last, so a read that throws on the way leaves out as it was.
        out = Data(name, follow, lookAt);
    }

    static nlohmann::json Write(const Data& value, const WriteContext& context) {
        // All three members are written, also for a target that is none.
        return {{"Type", Names().Write(static_cast<int>(value.Type()))},
                {"Follow", FieldCodec<Ref<Transform>>::Write(value.Follow(), context)},
                {"LookAt", FieldCodec<Ref<Transform>>::Write(value.LookAt(), context)}};
    }

private:
    static const EnumNames& Names() {
        static const EnumNames names(Code::VantrelCodeSubmodule::Services::Camera::CameraNameEntries());
        return names;
    }
};

}  // namespace engine::assets
