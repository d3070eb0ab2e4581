// The stored fields of one registered type, type-erased: each reads its JSON value into an instance
// and writes it back, and most copy their value from another instance (copies of a template). Built by
// TypeDescriptor<T>; used by the scene builder and the settings reader.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/FieldContext.hpp"
#include "engine/assets/FieldCopy.hpp"

namespace engine::assets {

class FieldTable {
public:
    /// `owner` points at the instance of the registered type.
    using Reader = std::function<void(void* owner, const nlohmann::json& value, ReadContext& context)>;
    using Writer = std::function<nlohmann::json(const void* owner, const WriteContext& context)>;
    /// Gives `owner` the value `source` holds, as reading the value `source` was read from would.
    using Copier = std::function<void(void* owner, const void* source, const CopyContext& context)>;

    struct Field {
        std::string name;
        Reader read;
        Writer write;
        /// Empty for a type without a FieldCopy: copies read the value from the file.
        Copier copy;
    };

    /// Asserts that the name is new.
    void Add(Field field);
    const Field* Find(std::string_view name) const;
    const std::vector<Field>& Fields() const { return _fields; }

    /// Reads every member of the JSON object `values` into `owner`, except `skipped` (the "type" of a
    /// component); refuses a member that is no field. Fields absent from the file keep their values.
    void ReadAll(void* owner, const nlohmann::json& values, ReadContext& context, std::string_view skipped = {}) const;
    /// Every field, as one JSON object.
    nlohmann::json WriteAll(const void* owner, const WriteContext& context) const;

private:
    std::string NameList() const;

    std::vector<Field> _fields;
};

}  // namespace engine::assets
