// The names of an enum field's values: a data file gives the name ("Follow") or the number, and
// writers use the name. Numbers without a name are refused, so a renumbered enum cannot slip through.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/FieldContext.hpp"

namespace engine::assets {

struct EnumName {
    std::string name;
    int value;
};

class EnumNames {
public:
    /// Names and values must each be unique.
    explicit EnumNames(std::vector<EnumName> names);

    int Read(const nlohmann::json& value, const ReadContext& context) const;
    /// The name of `value`; its number when it has none.
    nlohmann::json Write(int value) const;

private:
    std::string List() const;

    std::vector<EnumName> _names;
};

}  // namespace engine::assets
