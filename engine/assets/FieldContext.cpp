/*
 * Supplies readers and writers of field values with their surroundings: a path that grows and
 * shrinks as nested values are entered, refusals that carry that path, and lookups of objects and
 * templates. Reading turns a file id into an object through the table handed to the constructor,
 * and writing turns an object into the id given by SetId. That table and the prefab source are
 * kept as plain pointers, so both must outlive the context.
 */
#include "engine/assets/FieldContext.hpp"

#include <cstdint>
#include <limits>

#include "engine/assets/TemplateChainError.hpp"
#include "engine/core/Errors.hpp"
#include "engine/core/SceneObject.hpp"

namespace engine::assets {

using nlohmann::json;

ReadContext::ReadContext(std::string file, std::string path, const ObjectTable* objects, PrefabSource* prefabs)
    : _file(std::move(file)), _path(std::move(path)), _objects(objects), _prefabs(prefabs) {}

void ReadContext::Fail(std::string_view reason) const {
    throw DataError(_file + ": " + _path + ": " + std::string(reason));
}

void ReadContext::FailExpected(std::string_view what, const json& found) const {
    Fail("expected " + std::string(what) + ", found " + JsonKindName(found));
}

// The old length is noted before the index is added, and the returned scope cuts the path back to
// it: "items" becomes "items[2]" and then "items" again. Scopes must end in reverse order, and
// MoveTo must not be called while one lives, or the path would be resized to a length that belongs
// to another.
ReadContext::PathScope ReadContext::Enter(std::size_t index) {
    const std::size_t length = _path.size();
    _path += "[" + std::to_string(index) + "]";
    return PathScope(_path, length);
}

ReadContext::PathScope ReadContext::Enter(std::string_view member) {
    const std::size_t length = _path.size();
    _path += ".";
    _path += member;
    return PathScope(_path, length);
}

SceneObject* ReadContext::ReadReference(const json& value) const {
    if (value.is_null()) return nullptr;
    if (!value.is_object() || value.size() != 1 || !value.contains("ref"))
        FailExpected("a reference {\"ref\": <object id>} or null", value);
    const json& id = value["ref"];
    if (!id.is_number_integer()) Fail("the \"ref\" of a reference must be an object id, found " + JsonKindName(id));
    if (!_objects) Fail("object references can only be made inside a scene or template file");
    // An id beyond the int range gets the same refusal as an unknown one, instead of being
    // narrowed to an id that may exist.
    if (const auto wanted = AsInt32(id))
        if (const auto it = _objects->find(*wanted); it != _objects->end()) return it->second;
    Fail("no object of this file has the id " + id.dump());
}

std::shared_ptr<const Prefab> ReadContext::LoadPrefab(const std::string& key) const {
    if (!_prefabs) Fail("templates cannot be named here");
    try {
        return _prefabs->LoadPrefab(key);
    } catch (const TemplateChainError& error) {
        // Rethrown as its own type so that the chain survives this level; Fail would throw a plain
        // DataError without it.
        throw TemplateChainError(_file + ": " + _path + ": the template '" + key + "' cannot be used: ", error.Chain());
    } catch (const DataError& error) {
        Fail("the template '" + key + "' cannot be used: " + error.what());
    }
}

std::optional<int> WriteContext::IdOf(const SceneObject& object) const {
    const auto it = _ids.find(&object);
    if (it == _ids.end()) return std::nullopt;
    return it->second;
}

json WriteContext::WriteReference(const SceneObject* object) const {
    if (!object) return nullptr;
    if (const auto id = IdOf(*object)) return {{"ref", *id}};
    return {{"path", object->Path()}};
}

std::optional<int> AsInt32(const json& value) {
    if (!value.is_number_integer()) return std::nullopt;
    // The parser holds non-negative integers as unsigned 64-bit. They are compared unsigned,
    // because 18446744073709551615 read as signed would be -1 and seem in range.
    const bool inRange = value.is_number_unsigned() ? value.get<std::uint64_t>() <= std::numeric_limits<int>::max()
                                                    : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                                          value.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!inRange) return std::nullopt;
    return static_cast<int>(value.get<std::int64_t>());
}

std::string JsonKindName(const json& value) {
    switch (value.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a boolean";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "an array";
        case json::value_t::object:
            return "an object";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
            return "a number";
        default:
            return "binary data";
    }
}

}  // namespace engine::assets
