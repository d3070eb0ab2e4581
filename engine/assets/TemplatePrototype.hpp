// What a template keeps of the build that checked it when it was loaded: its copies take their field
// values from that build's components instead of reading the file again.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/FieldCopy.hpp"
#include "engine/assets/FieldTable.hpp"

namespace engine::assets {

/// A field the file gives a value: copied from the built component, or read again from `value` (in the
/// template's document) when its type has no FieldCopy.
struct PrototypeField {
    const FieldTable::Field* field;
    const nlohmann::json* value;
};

struct PrototypeComponent {
    /// The built component's fields.
    const void* fields;
    /// Only the fields the file names: the others keep a copy's own defaults, as when read.
    std::vector<PrototypeField> named;
};

struct TemplatePrototype {
    /// Each object of the build, by its id in the file.
    CopyContext::IdTable ids;
    /// In the order a build of the file makes them.
    std::vector<PrototypeComponent> components;
};

}  // namespace engine::assets
