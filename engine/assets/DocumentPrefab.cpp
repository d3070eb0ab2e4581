#include "engine/assets/DocumentPrefab.hpp"

#include <cassert>

#include "engine/assets/SceneBuilder.hpp"

namespace engine::assets {

DocumentPrefab::DocumentPrefab(std::shared_ptr<const SceneDocument> document, TemplatePrototype prototype,
                               PrefabSource& prefabs)
    : _document(std::move(document)), _prototype(std::move(prototype)), _prefabs(prefabs) {
    assert(_document->roots.size() == 1 && "a template holds exactly one root object");
}

SceneObject& DocumentPrefab::Build(Scene& scene, Transform* parent) const {
    SceneBuilder builder(*_document, _prefabs, &_prototype);
    try {
        SceneManager::BuildScope scope(scene.Manager());
        return *builder.Build(scene, parent).front();
    } catch (...) {
        // The caller may hold a build scope of its own (SceneManager::Instantiate does) that still lists
        // the new components, so they must outlive it.
        builder.DestroyMade(true);
        throw;
    }
}

}  // namespace engine::assets
