/*
 * Keeps a type's fields in the order they were added and runs their stored readers and writers on
 * an instance passed as an untyped pointer, which must be of the type the table was built for.
 */
#include "engine/assets/FieldTable.hpp"

#include <cassert>

namespace engine::assets {

using nlohmann::json;

void FieldTable::Add(Field field) {
    assert(!Find(field.name) && "a type describes the same field twice");
    _fields.push_back(std::move(field));
}

// The pointer refers into the vector, so a later Add may invalidate it.
const FieldTable::Field* FieldTable::Find(std::string_view name) const {
    for (const Field& field : _fields)
        if (field.name == name) return &field;
    return nullptr;
}

void FieldTable::ReadAll(void* owner, const json& values, ReadContext& context, std::string_view skipped) const {
    if (!values.is_object()) context.FailExpected("an object", values);
    for (const auto& [name, value] : values.items()) {
        // Without the empty test, a member named "" would equal the default `skipped` and go
        // unreported.
        if (!skipped.empty() && name == skipped) continue;
        auto at = context.Enter(name);
        const Field* field = Find(name);
        if (!field)
            context.Fail("unknown field '" + name + "'" +
                         (_fields.empty() ? " (this type stores no fields)" : " (known: " + NameList() + ")"));
        // Members read before a failing one keep their new values in the owner.
        field->read(owner, value, context);
    }
}

json FieldTable::WriteAll(const void* owner, const WriteContext& context) const {
    json values = json::object();
    for (const Field& field : _fields) values[field.name] = field.write(owner, context);
    return values;
}

std::string FieldTable::NameList() const {
    std::string list;
    for (const Field& field : _fields) list += (list.empty() ? "" : ", ") + field.name;
    return list;
}

}  // namespace engine::assets
