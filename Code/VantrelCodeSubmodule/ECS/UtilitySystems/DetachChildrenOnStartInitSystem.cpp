#include "Code/VantrelCodeSubmodule/ECS/UtilitySystems/DetachChildrenOnStartInitSystem.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/runtime/Engine.hpp"

namespace Code::VantrelCodeSubmodule::ECS::UtilitySystems {

void DetachChildrenOnStartInitSystem::Init(engine::ecs::SystemGroup&) {
    engine::SceneManager& scenes = _scenes ? *_scenes : engine::Engine::Current().Scenes();
    for (engine::SceneObject* tagged : scenes.FindObjectsWithTag(Tag)) {
        engine::Transform& transform = tagged->GetTransform();
        // From the last child down, so the indices still to visit do not move.
        for (int i = transform.ChildCount() - 1; i >= 0; --i) transform.GetChild(i).SetParent(nullptr, true);
    }
}

}  // namespace Code::VantrelCodeSubmodule::ECS::UtilitySystems
