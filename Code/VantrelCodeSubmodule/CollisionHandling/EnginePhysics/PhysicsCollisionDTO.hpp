/*
 * Pairs the reporting entity and collider with those of the other side, in fields that are set
 * only at construction.
 */
#pragma once

#include "engine/core/Object.hpp"
#include "engine/physics/Collider.hpp"

namespace Code::VantrelCodeSubmodule::CollisionHandling::EnginePhysics {

/// One contact as seen from the detector that reports it.
class PhysicsCollisionDTO final {
public:
    PhysicsCollisionDTO(int selfEntity, engine::Ref<engine::physics::Collider> selfCollider, int otherEntity,
                        engine::Ref<engine::physics::Collider> otherCollider)
        : SelfEntity(selfEntity),
          SelfCollider(std::move(selfCollider)),
          OtherEntity(otherEntity),
          OtherCollider(std::move(otherCollider)) {}

    // Const fields rule out assignment, and moving a record copies its collider handles;
    // containers must insert or erase records, not overwrite them.
    const int SelfEntity;
    const engine::Ref<engine::physics::Collider> SelfCollider;
    const int OtherEntity;
    const engine::Ref<engine::physics::Collider> OtherCollider;
};

}  // namespace Code::VantrelCodeSubmodule::CollisionHandling::EnginePhysics
