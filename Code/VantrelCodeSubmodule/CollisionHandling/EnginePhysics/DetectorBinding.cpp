/*
 * Ties a detector to its entity, world and collider, and looks the entity's data component up
 * afresh on each request, so one added or removed after binding is noticed.
 */
#include "Code/VantrelCodeSubmodule/CollisionHandling/EnginePhysics/DetectorBinding.hpp"

#include "engine/core/SceneObject.hpp"

namespace Code::VantrelCodeSubmodule::CollisionHandling::EnginePhysics {

void DetectorBinding::Bind(int entity, engine::ecs::World& world, engine::Component& detector) {
    _entity = entity;
    _world = &world;
    _collider = detector.GetObject().GetComponent<engine::physics::Collider>();
}

PhysicsCollisionDataComponent* DetectorBinding::Data() const {
    if (!_world) return nullptr;
    auto& pool = _world->GetPool<PhysicsCollisionDataComponent>();
    if (!pool.Has(_entity)) return nullptr;
    PhysicsCollisionDataComponent& data = pool.Get(_entity);
    // A component missing either collection counts as absent, so callers dereference both without
    // a check of their own.
    return data.CollisionsEnter && data.CollisionsStay ? &data : nullptr;
}

}  // namespace Code::VantrelCodeSubmodule::CollisionHandling::EnginePhysics
