#pragma once

#include "Code/VantrelCodeSubmodule/CollisionHandling/EnginePhysics/PhysicsCollisionDataComponent.hpp"
#include "engine/core/Component.hpp"
#include "engine/ecs/World.hpp"
#include "engine/physics/Collider.hpp"

namespace Code::VantrelCodeSubmodule::CollisionHandling::EnginePhysics {

/// What both detectors share: the entity they report for, its world, their own collider.
class DetectorBinding {
public:
    /// Binds to `entity` of `world` (which must outlive the binding) and takes the collider of the
    /// detector's own object.
    void Bind(int entity, engine::ecs::World& world, engine::Component& detector);

    int Entity() const { return _entity; }
    const engine::Ref<engine::physics::Collider>& Collider() const { return _collider; }
    /// The entity's data component; null when unbound or when the entity has none (nothing is
    /// recorded then).
    PhysicsCollisionDataComponent* Data() const;

private:
    int _entity = 0;
    engine::ecs::World* _world = nullptr;
    engine::Ref<engine::physics::Collider> _collider;
};

}  // namespace Code::VantrelCodeSubmodule::CollisionHandling::EnginePhysics
