/*
 * Builds the object tree of a parsed document in two passes. The first creates every object and
 * component in document order, filling a table of objects by id and a list of components; the
 * second gives the components their field values, so a reference may name an object that stands
 * later in the file. Values come from the file's JSON or, when a prototype is given, from that
 * earlier build. A finished build can itself be turned into a prototype, and a failed one is left
 * for the caller to destroy.
 */
#include "engine/assets/SceneBuilder.hpp"

#include <cassert>
#include <optional>

#include "engine/assets/ComponentRegistry.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"

namespace engine::assets {

SceneBuilder::SceneBuilder(const SceneDocument& document, PrefabSource& prefabs, const TemplatePrototype* prototype)
    : _document(document), _prefabs(prefabs), _prototype(prototype) {
    // A copy makes what its prototype made: sized once, not grown object by object, for each of thousands
    // of copies.
    if (_prototype) {
        _objects.reserve(_prototype->ids.size());
        _components.reserve(_prototype->components.size());
    }
}

// On failure the objects still exist, only deactivated: the caller must follow with DestroyMade,
// as DocumentPrefab::Build does.
std::vector<SceneObject*> SceneBuilder::Build(Scene& scene, Transform* parent) {
    try {
        for (const ObjectEntry& root : _document.roots) Create(root, scene, parent, true);
        if (_prototype)
            CopyFields();
        else
            ReadFields();
    } catch (...) {
        // Inactive objects are skipped when a build scope ends, so none of these wakes up.
        for (SceneObject* root : _roots) root->SetActive(false);
        throw;
    }
    return _roots;
}

void SceneBuilder::Create(const ObjectEntry& entry, Scene& scene, Transform* parent, bool isRoot) {
    if (entry.Placed()) {
        Place(entry, scene, parent, isRoot);
        return;
    }
    SceneObject& object = scene.CreateObject(entry.name, parent);
    // Listed at once, so that a failure further down still finds the whole tree.
    if (isRoot) _roots.push_back(&object);
    object.SetTag(entry.tag);
    object.SetLayer(entry.layer);
    object.SetActive(entry.active);
    object.GetTransform().SetLocalPose(entry.position, entry.rotation, entry.scale);
    _objects.emplace(entry.id, &object);
    // The order of this list matters: CopyFields pairs it by index with the prototype's, which
    // came from the same walk over the same document.
    for (const ComponentEntry& component : entry.components)
        _components.push_back({component.type->add(object), &component});
    for (const ObjectEntry& child : entry.children) Create(child, scene, &object.GetTransform(), false);
}

// Puts another template's copy in the tree and lays the entry's own settings over it. Only what
// the entry gives is changed: with just a position given, the copy keeps its template's rotation
// and scale.
void SceneBuilder::Place(const ObjectEntry& entry, Scene& scene, Transform* parent, bool isRoot) {
    ReadContext context(_document.file, entry.templatePath, nullptr, &_prefabs);
    const std::shared_ptr<const Prefab> prefab = context.LoadPrefab(entry.templateKey);
    SceneObject& object = prefab->Build(scene, parent);
    if (isRoot) _roots.push_back(&object);
    if (entry.given.name) object.SetName(entry.name);
    if (entry.given.tag) object.SetTag(entry.tag);
    if (entry.given.layer) object.SetLayer(entry.layer);
    if (entry.given.active) object.SetActive(entry.active);
    Transform& transform = object.GetTransform();
    transform.SetLocalPose(entry.given.position ? entry.position : transform.LocalPosition(),
                           entry.given.rotation ? entry.rotation : transform.LocalRotation(),
                           entry.given.scale ? entry.scale : transform.LocalScale());
    // Only the copy's root enters the table, so references in this file cannot name objects deeper
    // inside the placed template.
    _objects.emplace(entry.id, &object);
    for (const ComponentEntry& component : entry.components) {
        // The component is looked up, not added: the second pass then overwrites the fields this
        // entry names and leaves the rest as the placed template set them.
        void* fields = component.type->findOn(object);
        if (!fields) {
            context.MoveTo(component.path);
            auto at = context.Enter("type");
            context.Fail("the template '" + entry.templateKey + "' has no " + component.type->name +
                         " on its root object");
        }
        _components.push_back({fields, &component});
    }
}

void SceneBuilder::ReadFields() {
    ReadContext context(_document.file, "", &_objects, &_prefabs);
    for (const MadeComponent& made : _components) {
        context.MoveTo(made.entry->path);
        made.entry->type->fields.ReadAll(made.fields, made.entry->values, context, "type");
    }
}

// Goes through the named fields only; others keep what creation or a placed template gave them. A
// reference to the prototype's object with id 7 becomes one to this build's object with id 7.
void SceneBuilder::CopyFields() {
    assert(_prototype->components.size() == _components.size() && "the prototype is a build of another document");
    const CopyContext copies(_prototype->ids, _objects);
    // Made only for a field read again from the file: most copies read none.
    std::optional<ReadContext> context;
    for (std::size_t i = 0; i < _components.size(); ++i) {
        const PrototypeComponent& original = _prototype->components[i];
        for (const PrototypeField& named : original.named) {
            if (named.field->copy) {
                named.field->copy(_components[i].fields, original.fields, copies);
                continue;
            }
            if (!context) context.emplace(_document.file, "", &_objects, &_prefabs);
            context->MoveTo(_components[i].entry->path);
            auto at = context->Enter(named.field->name);
            named.field->read(_components[i].fields, *named.value, *context);
        }
    }
}

// Call after a successful Build. The result holds bare pointers to the built components and into
// the document's JSON, so both must outlive it.
TemplatePrototype SceneBuilder::Prototype() const {
    TemplatePrototype prototype;
    for (const auto& [id, object] : _objects) prototype.ids.emplace(object, id);
    prototype.components.reserve(_components.size());
    for (const MadeComponent& made : _components) {
        PrototypeComponent& component = prototype.components.emplace_back();
        component.fields = made.fields;
        const FieldTable& fields = made.entry->type->fields;
        for (const auto& [name, value] : made.entry->values.items())
            // The build read every member: each but the type names a field.
            if (name != "type") component.named.push_back({fields.Find(name), &value});
    }
    return prototype;
}

// Immediate destruction suits only callers with no build scope still listing the components. The
// object and component lists are not cleared, so Prototype must not be called afterwards.
void SceneBuilder::DestroyMade(bool atEndOfFrame) {
    for (SceneObject* root : _roots) {
        SceneManager& manager = root->Manager();
        if (atEndOfFrame)
            manager.Destroy(*root);
        else
            manager.DestroyImmediate(*root);
    }
    _roots.clear();
}

}  // namespace engine::assets
