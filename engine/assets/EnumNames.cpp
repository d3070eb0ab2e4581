/*
 * Translates between an enum field's JSON form and its int value by searching one list of name and
 * value pairs, so that reading accepts listed names and numbers alone and writing prefers the
 * name.
 */
#include "engine/assets/EnumNames.hpp"

#include <cassert>

namespace engine::assets {

using nlohmann::json;

EnumNames::EnumNames(std::vector<EnumName> names) : _names(std::move(names)) {
    // Read and Write return the first match, so a repeated name or value would hide the later
    // entry.
    for (std::size_t i = 0; i < _names.size(); ++i)
        for (std::size_t j = 0; j < i; ++j) {
            assert(_names[i].name != _names[j].name && "an enum field lists a name twice");
            assert(_names[i].value != _names[j].value && "an enum field lists a value twice");
        }
}

int EnumNames::Read(const json& value, const ReadContext& context) const {
    if (value.is_string()) {
        for (const EnumName& entry : _names)
            if (entry.name == value.get<std::string>()) return entry.value;
        context.Fail("unknown value " + value.dump() + " (expected one of: " + List() + ")");
    }
    if (value.is_number_integer()) {
        // The numbers are compared as JSON, without narrowing to int first: 4294967297 would
        // become 1 and match an entry of that value.
        for (const EnumName& entry : _names)
            if (json(entry.value) == value) return entry.value;
        context.Fail("the number " + value.dump() + " is no value of this field (" + List() + ")");
    }
    context.FailExpected("one of " + List() + " (a name or its number)", value);
}

json EnumNames::Write(int value) const {
    for (const EnumName& entry : _names)
        if (entry.value == value) return entry.name;
    return value;
}

std::string EnumNames::List() const {
    std::string list;
    for (const EnumName& entry : _names)
        list += (list.empty() ? "" : ", ") + entry.name + " = " + std::to_string(entry.value);
    return list;
}

}  // namespace engine::assets
