// Builds the objects of a parsed scene or template file into a scene, in two passes: every object and
// component first (components in file order), then every field, so a reference may name any object of
// the file. A build that fails leaves its objects inactive, for the caller to destroy. A build of a
// template's copy takes the field values from the template's prototype instead of the file.
#pragma once

#include <vector>

#include "engine/assets/FieldContext.hpp"
#include "engine/assets/SceneDocument.hpp"
#include "engine/assets/TemplatePrototype.hpp"

namespace engine {
class Scene;
class SceneObject;
class Transform;
}  // namespace engine

namespace engine::assets {

class SceneBuilder {
public:
    /// `prototype`, when given, is an earlier whole build of the same document, still alive.
    SceneBuilder(const SceneDocument& document, PrefabSource& prefabs, const TemplatePrototype* prototype = nullptr);

    /// Builds the document's roots under `parent`, or as roots of `scene`, and returns them. Call inside a
    /// SceneManager::BuildScope, or under an inactive parent, so no hook runs before the build is whole.
    /// Throws DataError; every object made so far is then deactivated (an ending build scope wakes none
    /// of them) and left for DestroyMade.
    std::vector<SceneObject*> Build(Scene& scene, Transform* parent);

    /// After a failed Build: destroys what it made, now, or at the end of the frame while a build scope
    /// of the caller may still list the new components.
    void DestroyMade(bool atEndOfFrame);

    /// After a whole Build: what copies of the document need to take their values from what it made
    /// (which must outlive them, as must the document).
    TemplatePrototype Prototype() const;

private:
    struct MadeComponent {
        void* fields;
        const ComponentEntry* entry;
    };

    void Create(const ObjectEntry& entry, Scene& scene, Transform* parent, bool isRoot);
    /// An object placed from a template: a copy of it, with the entry's own members over the root's.
    void Place(const ObjectEntry& entry, Scene& scene, Transform* parent, bool isRoot);
    void ReadFields();
    void CopyFields();

    const SceneDocument& _document;
    PrefabSource& _prefabs;
    const TemplatePrototype* _prototype;
    std::vector<SceneObject*> _roots;
    ObjectTable _objects;
    std::vector<MadeComponent> _components;
};

}  // namespace engine::assets
