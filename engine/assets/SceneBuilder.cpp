/*
 * Turns a parsed document into live objects by walking its tree parent first, noting each object
 * under its id and each new component beside its entry. The field pass then works through those
 * notes, so a forward reference resolves like a backward one. The notes are not reset, so a
 * builder serves a single Build, and the document must outlive it.
 */
#include "engine/assets/SceneBuilder.hpp"

#include "engine/assets/ComponentRegistry.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"

namespace engine::assets {

SceneBuilder::SceneBuilder(const SceneDocument& document, PrefabSource& prefabs)
    : _document(document), _prefabs(prefabs) {}

std::vector<SceneObject*> SceneBuilder::Build(Scene& scene, Transform* parent) {
    try {
        for (const ObjectEntry& root : _document.roots) Create(root, scene, parent, true);
        ReadFields();
    } catch (...) {
        // Inactive objects are skipped when a build scope ends, so none of these wakes up.
        for (SceneObject* root : _roots) root->SetActive(false);
        throw;
    }
    return _roots;
}

void SceneBuilder::Create(const ObjectEntry& entry, Scene& scene, Transform* parent, bool isRoot) {
    SceneObject& object = scene.CreateObject(entry.name, parent);
    // Listed at once, so that a failure further down still finds the whole tree.
    if (isRoot) _roots.push_back(&object);
    object.SetTag(entry.tag);
    object.SetLayer(entry.layer);
    object.SetActive(entry.active);
    object.GetTransform().SetLocalPose(entry.position, entry.rotation, entry.scale);
    _objects.emplace(entry.id, &object);
    for (const ComponentEntry& component : entry.components)
        _components.push_back({component.type->add(object), &component});
    for (const ObjectEntry& child : entry.children) Create(child, scene, &object.GetTransform(), false);
}

void SceneBuilder::ReadFields() {
    ReadContext context(_document.file, "", &_objects, &_prefabs);
    for (const MadeComponent& made : _components) {
        // The context starts with an empty path; moving it to the component's stored one makes a
        // refused value name its place in the file.
        context.MoveTo(made.entry->path);
        made.entry->type->fields.ReadAll(made.fields, made.entry->values, context, "type");
    }
}

void SceneBuilder::DestroyMade(bool atEndOfFrame) {
    for (SceneObject* root : _roots) {
        SceneManager& manager = root->Manager();
        if (atEndOfFrame)
            manager.Destroy(*root);
        else
            manager.DestroyImmediate(*root);
    }
    // The pointers dangle, or soon will, once the objects are destroyed; with the list empty, a
    // second call destroys nothing twice.
    _roots.clear();
}

}  // namespace engine::assets
