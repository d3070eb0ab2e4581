// What reading or writing one field value needs to know: where the value sits (file and JSON path, so
// that every refusal names them), the objects of the file being built (for references) and where
// templates named by fields come from.
#pragma once

#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {
class Prefab;
class SceneObject;
}  // namespace engine

namespace engine::assets {

/// Where templates named by fields come from (the scene loader).
class PrefabSource {
public:
    /// Throws DataError when the template cannot be loaded.
    virtual std::shared_ptr<const Prefab> LoadPrefab(const std::string& key) = 0;

protected:
    ~PrefabSource() = default;
};

/// The objects of the file being built, by their ids in the file.
using ObjectTable = std::unordered_map<int, SceneObject*>;

class ReadContext {
public:
    /// `objects` is null where no references can be made (settings assets), `prefabs` null where no
    /// template can be named.
    ReadContext(std::string file, std::string path, const ObjectTable* objects = nullptr,
                PrefabSource* prefabs = nullptr);

    const std::string& File() const { return _file; }
    const std::string& Path() const { return _path; }
    /// Points the context at another value of the same file, the one at `path`.
    void MoveTo(std::string_view path) { _path.assign(path); }

    /// Throws DataError "<file>: <path>: <reason>".
    [[noreturn]] void Fail(std::string_view reason) const;
    /// Fails with "expected <what>, found <the kind of value found>".
    [[noreturn]] void FailExpected(std::string_view what, const nlohmann::json& found) const;

    /// Extends the path while it lives: `auto at = context.Enter(2);` while reading element [2].
    class PathScope {
    public:
        PathScope(const PathScope&) = delete;
        PathScope& operator=(const PathScope&) = delete;
        ~PathScope() { _path.resize(_length); }

    private:
        friend class ReadContext;
        PathScope(std::string& path, std::size_t length) : _path(path), _length(length) {}
        std::string& _path;
        std::size_t _length;
    };
    [[nodiscard]] PathScope Enter(std::size_t index);
    [[nodiscard]] PathScope Enter(std::string_view member);

    /// The object that a reference {"ref": <id>} names, or nullptr for JSON null. Fails on any other
    /// shape, on an id that no object of the file has, and outside a scene or template file.
    SceneObject* ReadReference(const nlohmann::json& value) const;
    /// The template `key` names; fails, naming the inner reason, when it cannot be loaded.
    std::shared_ptr<const Prefab> LoadPrefab(const std::string& key) const;

private:
    std::string _file;
    std::string _path;
    const ObjectTable* _objects;
    PrefabSource* _prefabs;
};

/// Ids of the objects being written, for references.
class WriteContext {
public:
    void SetId(const SceneObject& object, int id) { _ids[&object] = id; }
    std::optional<int> IdOf(const SceneObject& object) const;
    /// {"ref": id}; null for no object; {"path": "Level/Gun"} for an object without an id (a debug
    /// trace only: reading refuses it).
    nlohmann::json WriteReference(const SceneObject* object) const;

private:
    std::unordered_map<const SceneObject*, int> _ids;
};

/// The value as a 32-bit int when it is a whole JSON number within range.
std::optional<int> AsInt32(const nlohmann::json& value);

/// "a string", "an array", ...: how refusals name the kind of a JSON value.
std::string JsonKindName(const nlohmann::json& value);

}  // namespace engine::assets
