#pragma once

#include "engine/core/SceneManager.hpp"
#include "engine/ecs/Systems.hpp"

namespace Code::VantrelCodeSubmodule::ECS::UtilitySystems {

/// At the group's initialisation, makes the direct children of every active object tagged
/// "DetachChildrenOnStart" root objects at their world pose (their own children go with them).
class DetachChildrenOnStartInitSystem final : public engine::ecs::IInitSystem {
public:
    static constexpr const char* Tag = "DetachChildrenOnStart";

    /// Works on `scenes`, or on the running engine's scenes when none is given.
    explicit DetachChildrenOnStartInitSystem(engine::SceneManager* scenes = nullptr) : _scenes(scenes) {}

    void Init(engine::ecs::SystemGroup& systems) override;

private:
    engine::SceneManager* _scenes;
};

}  // namespace Code::VantrelCodeSubmodule::ECS::UtilitySystems
