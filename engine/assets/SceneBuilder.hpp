// Builds the objects of a parsed scene or template file into a scene, in two passes: every object and
// component first (components in file order), then every field, so a reference may name any object of
// the file. A build that fails leaves its objects inactive, for the caller to destroy.
#pragma once

#include <vector>

#include "engine/assets/FieldContext.hpp"
#include "engine/assets/SceneDocument.hpp"

namespace engine {
class Scene;
class SceneObject;
class Transform;
}  // namespace engine

namespace engine::assets {

class SceneBuilder {
public:
    SceneBuilder(const SceneDocument& document, PrefabSource& prefabs);

    /// Builds the document's roots under `parent`, or as roots of `scene`, and returns them. Call inside a
    /// SceneManager::BuildScope, or under an inactive parent, so no hook runs before the build is whole.
    /// Throws DataError; every object made so far is then deactivated (an ending build scope wakes none
    /// of them) and left for DestroyMade.
    std::vector<SceneObject*> Build(Scene& scene, Transform* parent);

    /// After a failed Build: destroys what it made, now, or at the end of the frame while a build scope
    /// of the caller may still list the new components.
    void DestroyMade(bool atEndOfFrame);

private:
    struct MadeComponent {
        void* fields;
        const ComponentEntry* entry;
    };

    void Create(const ObjectEntry& entry, Scene& scene, Transform* parent, bool isRoot);
    void ReadFields();

    const SceneDocument& _document;
    PrefabSource& _prefabs;
    std::vector<SceneObject*> _roots;
    ObjectTable _objects;
    std::vector<MadeComponent> _components;
};

}  // namespace engine::assets
