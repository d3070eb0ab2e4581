/*
 * Searches for tagged objects when Init runs and disables the mesh renderer found on each; objects
 * tagged afterwards are unaffected.
 */
#include "Code/VantrelCodeSubmodule/ECS/UtilitySystems/DisableRenderersOnStartInitSystem.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/render/scene/MeshRenderer.hpp"
#include "engine/runtime/Engine.hpp"

namespace Code::VantrelCodeSubmodule::ECS::UtilitySystems {

void DisableRenderersOnStartInitSystem::Init(engine::ecs::SystemGroup&) {
    // A manager passed to the constructor wins, and the current engine is then not consulted at
    // all.
    engine::SceneManager& scenes = _scenes ? *_scenes : engine::Engine::Current().Scenes();
    for (engine::SceneObject* tagged : scenes.FindObjectsWithTag(Tag))
        if (auto* renderer = tagged->GetComponent<engine::render::MeshRenderer>()) renderer->SetEnabled(false);
}

}  // namespace Code::VantrelCodeSubmodule::ECS::UtilitySystems
