#include "engine/core/Scene.hpp"

#include <algorithm>

#include "engine/core/SceneManager.hpp"
#include "engine/core/SceneObject.hpp"

namespace engine {

Scene::Scene(SceneManager& manager, std::string name, int buildIndex)
    : _manager(&manager), _name(std::move(name)), _buildIndex(buildIndex) {}

Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
    auto object = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name)));
    SceneObject& ref = *object;
    _objects.push_back(std::move(object));
    _roots.push_back(&ref);
    if (parent) ref.GetTransform().SetParent(parent, false);
    return ref;
}

std::unique_ptr<SceneObject> Scene::Release(SceneObject& object) {
    // From the back: trees are released newest object first (a destroyed tree, a torn-down check
    // build), so the search ends at once instead of walking the whole scene for every object.
    const auto found =
        std::find_if(_objects.rbegin(), _objects.rend(), [&](const auto& o) { return o.get() == &object; });
    if (found == _objects.rend()) return nullptr;
    const auto it = std::prev(found.base());
    std::unique_ptr<SceneObject> owned = std::move(*it);
    // Order of the owning list carries no meaning (roots keep the scene order), so swap-remove.
    *it = std::move(_objects.back());
    _objects.pop_back();
    std::erase(_roots, &object);
    return owned;
}

void Scene::Adopt(std::unique_ptr<SceneObject> object) {
    object->_scene = this;
    _objects.push_back(std::move(object));
}

}  // namespace engine
