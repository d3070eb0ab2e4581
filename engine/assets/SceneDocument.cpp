/*
 * Turns the text of a scene or template file into the tree of entries that SceneBuilder later
 * builds from. ParseSceneDocument parses the text to JSON, then one parser walks it from the top,
 * calling itself for children. The walk shares a context, which holds the JSON path for refusals,
 * and a map of the ids met so far. It also consumes the JSON tree: component values are moved into
 * the entries, and each object is emptied once it has been read.
 */
#include "engine/assets/SceneDocument.hpp"

#include <unordered_map>

#include "engine/assets/ComponentRegistry.hpp"
#include "engine/assets/DataFormat.hpp"
#include "engine/assets/FieldCodec.hpp"
#include "engine/assets/JsonReader.hpp"

namespace engine::assets {
namespace {

using nlohmann::json;

// Serves one file: the ids it gathers are never cleared, so a second file read through the same
// parser would clash with the first.
class SceneParser {
public:
    SceneParser(const std::string& file, const ComponentRegistry& registry)
        : _context(file, "$"), _registry(registry) {}

    std::vector<ObjectEntry> ParseFile(json& root) {
        if (!root.is_object()) _context.FailExpected("an object {\"format\": 1, \"objects\": [...]}", root);
        ExpectMembers(root, {"format", "objects"}, _context);
        CheckFormat(root, _context);
        if (!root.contains("objects")) _context.Fail("the field 'objects' is missing");
        auto at = _context.Enter("objects");
        return ParseObjects(root["objects"]);
    }

private:
    // Used for the roots and for every children array, so ids are compared across the whole tree,
    // not just among siblings.
    std::vector<ObjectEntry> ParseObjects(json& objects) {
        if (!objects.is_array()) _context.FailExpected("an array of objects", objects);
        std::vector<ObjectEntry> entries;
        entries.reserve(objects.size());
        for (std::size_t i = 0; i < objects.size(); ++i) {
            auto at = _context.Enter(i);
            entries.push_back(ParseObject(objects[i]));
            // Done with: freed now, not with the whole file at the end.
            objects[i] = nullptr;
        }
        return entries;
    }

    ObjectEntry ParseObject(json& object) {
        ObjectEntry entry;
        if (object.is_object() && object.contains("template")) {
            // Checked ahead of the member list, which leaves out 'children' for placed objects, so
            // that the refusal gives the real reason.
            if (object.contains("children")) {
                auto at = _context.Enter("children");
                _context.Fail("an object placed from a template takes its children from the template");
            }
            ExpectMembers(object, {"id", "template", "name", "tag", "layer", "active", "transform", "components"},
                          _context);
            {
                // The inner block ends the step into 'template' before the other members are read.
                // The stored path also makes Placed() true, which the name check below depends on.
                auto at = _context.Enter("template");
                entry.templatePath = _context.Path();
            }
            ReadMember(object, "template", entry.templateKey, _context);
        } else {
            ExpectMembers(object, {"id", "name", "tag", "layer", "active", "transform", "components", "children"},
                          _context);
        }
        if (!object.contains("id"))
            _context.Fail("the field 'id' is missing (every object needs an id, unique in the file)");
        ReadMember(object, "id", entry.id, _context);
        // On a repeated id emplace keeps the first entry, so the message can name the earlier
        // object. With id 7 at $.objects[0] and again in its first child, the child is refused as
        // already used by $.objects[0]; the parent is recorded before its children are parsed.
        if (const auto [it, added] = _idPaths.emplace(entry.id, _context.Path()); !added) {
            auto at = _context.Enter("id");
            _context.Fail("the id " + std::to_string(entry.id) + " is already used by " + it->second);
        }
        if (!entry.Placed() && !object.contains("name")) _context.Fail("the field 'name' is missing");
        // The given flags tell an absent member from one that equals the default: a placed object
        // with "layer": 0 overrides its template root's layer 5, while one without the member
        // keeps 5.
        entry.given.name = ReadOptionalMember(object, "name", entry.name, _context);
        entry.given.tag = ReadOptionalMember(object, "tag", entry.tag, _context);
        entry.given.layer = ReadOptionalMember(object, "layer", entry.layer, _context);
        // An absent layer passes as the default 0; -1 and 32 are the nearest refused values.
        if (entry.layer < 0 || entry.layer > 31) {
            auto at = _context.Enter("layer");
            _context.Fail("the layer " + std::to_string(entry.layer) + " is outside 0..31");
        }
        entry.given.active = ReadOptionalMember(object, "active", entry.active, _context);
        if (object.contains("transform")) {
            auto at = _context.Enter("transform");
            ParseTransform(object["transform"], entry);
        }
        if (object.contains("components")) {
            auto at = _context.Enter("components");
            entry.components = ParseComponents(object["components"]);
        }
        if (object.contains("children")) {
            auto at = _context.Enter("children");
            entry.children = ParseObjects(object["children"]);
        }
        return entry;
    }

    // Without a transform member this is not called, so the entry keeps its identity defaults and
    // all three flags stay false.
    void ParseTransform(const json& transform, ObjectEntry& entry) {
        ExpectMembers(transform, {"position", "rotation", "scale"}, _context);
        entry.given.position = ReadOptionalMember(transform, "position", entry.position, _context);
        entry.given.rotation = ReadOptionalMember(transform, "rotation", entry.rotation, _context);
        entry.given.scale = ReadOptionalMember(transform, "scale", entry.scale, _context);
    }

    std::vector<ComponentEntry> ParseComponents(json& components) {
        if (!components.is_array()) _context.FailExpected("an array of components", components);
        std::vector<ComponentEntry> entries;
        entries.reserve(components.size());
        for (std::size_t i = 0; i < components.size(); ++i) {
            auto at = _context.Enter(i);
            json& component = components[i];
            if (!component.is_object()) _context.FailExpected("a component {\"type\": ..., <fields>}", component);
            if (!component.contains("type")) _context.Fail("the field 'type' is missing");
            std::string typeName;
            // The name is read into its own string because the component's JSON is moved away
            // below, while the entry keeps just the type pointer.
            ReadMember(component, "type", typeName, _context);
            const ComponentType* type = _registry.FindComponent(typeName);
            if (!type) {
                auto atType = _context.Enter("type");
                _context.Fail("unknown component type '" + typeName + "'");
            }
            // Moved, not copied: the file's tree gives up what the build will read.
            entries.push_back({type, std::move(component), _context.Path()});
        }
        return entries;
    }

    ReadContext _context;
    const ComponentRegistry& _registry;
    // Each id with the path of the object that claimed it.
    std::unordered_map<int, std::string> _idPaths;
};

}  // namespace

SceneDocument ParseSceneDocument(std::string key, std::string file, std::string_view text,
                                 const ComponentRegistry& registry) {
    json root = ParseJson(text, file);
    SceneParser parser(file, registry);
    std::vector<ObjectEntry> roots = parser.ParseFile(root);
    // The file name is moved out last, as refusals during the parse still need it.
    return SceneDocument{std::move(key), std::move(file), std::move(roots)};
}

}  // namespace engine::assets
