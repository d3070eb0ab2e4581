#pragma once

#include "engine/core/SceneManager.hpp"
#include "engine/ecs/Systems.hpp"

namespace Code::VantrelCodeSubmodule::ECS::UtilitySystems {

/// At the group's initialisation, switches off the first renderer of every active object tagged
/// "DisableRenderersOnStart" (renderers of its children are left alone).
class DisableRenderersOnStartInitSystem final : public engine::ecs::IInitSystem {
public:
    static constexpr const char* Tag = "DisableRenderersOnStart";

    /// Works on `scenes`, or on the running engine's scenes when none is given.
    explicit DisableRenderersOnStartInitSystem(engine::SceneManager* scenes = nullptr) : _scenes(scenes) {}

    void Init(engine::ecs::SystemGroup& systems) override;

private:
    engine::SceneManager* _scenes;
};

}  // namespace Code::VantrelCodeSubmodule::ECS::UtilitySystems
