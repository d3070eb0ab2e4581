#pragma once

#include <deque>
#include <memory>
#include <unordered_map>

#include "Code/VantrelCodeSubmodule/CollisionHandling/EnginePhysics/PhysicsCollisionDTO.hpp"
#include "engine/core/SceneObject.hpp"

namespace Code::VantrelCodeSubmodule::CollisionHandling::EnginePhysics {

/// One recorded contact start: the other object's physics layer and the record.
struct CollisionEntry {
    int layer;
    PhysicsCollisionDTO dto;
};

/// The contact records of one detector's entity. Whoever binds the detector adds this component with
/// both collections created; the detectors only append to them and consumers drain them.
struct PhysicsCollisionDataComponent {
    std::shared_ptr<std::deque<CollisionEntry>> CollisionsEnter;
    /// The objects currently inside a trigger, by identity.
    std::shared_ptr<std::unordered_map<const engine::SceneObject*, PhysicsCollisionDTO>> CollisionsStay;
};

}  // namespace Code::VantrelCodeSubmodule::CollisionHandling::EnginePhysics
