// The parsed form of a scene or template file (format in docs/scene-format.md): the object tree with
// each object's own settings checked, and each component's type with its field values kept as JSON
// until a build reads them into the new component.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine::assets {

class ComponentRegistry;
struct ComponentType;

struct ComponentEntry {
    const ComponentType* type = nullptr;
    /// The component's JSON object, "type" included.
    nlohmann::json values;
    /// "$.objects[0].components[1]", for refusals while its fields are read.
    std::string path;
};

struct ObjectEntry {
    int id = 0;
    /// Set for an object placed from a template: a copy of that template's root, the members the file
    /// gives (`given`) overriding the root's, and its components' field values read over those of the
    /// root's first component of each type. Such an object has no children of its own.
    std::string templateKey;
    /// "$.objects[3].template", for refusals while it is placed; empty for an object written out.
    std::string templatePath;
    bool Placed() const { return !templatePath.empty(); }
    struct Given {
        bool name = false, tag = false, layer = false, active = false;
        bool position = false, rotation = false, scale = false;
    } given;
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    /// Local to the parent.
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    std::vector<ComponentEntry> components;
    std::vector<ObjectEntry> children;
};

struct SceneDocument {
    std::string key;
    /// The file, as refusals name it.
    std::string file;
    std::vector<ObjectEntry> roots;
};

/// Parses a scene or template file. Throws DataError "<file>: <json path>: <reason>" for invalid JSON,
/// a value of the wrong type, an unknown field, an unknown component type, a missing or repeated id, a
/// layer outside 0..31 or another format version. Component field values are checked when built.
SceneDocument ParseSceneDocument(std::string key, std::string file, std::string_view text,
                                 const ComponentRegistry& registry);

}  // namespace engine::assets
