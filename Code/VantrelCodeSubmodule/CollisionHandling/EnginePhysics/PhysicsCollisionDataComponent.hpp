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

/// A scene object's identity in the stay-set: its handle anchor, which no later object shares while the
/// key lives (a destroyed object's address can be reused by the next one).
using StayKey = std::shared_ptr<engine::detail::Anchor>;
inline StayKey StayKeyOf(const engine::SceneObject& object) {
    return object.Anchor();
}
using StayMap = std::unordered_map<StayKey, PhysicsCollisionDTO>;

/// The contact records of one detector's entity. Whoever binds the detector adds this component with
/// both collections created; the detectors only append to them and consumers drain them.
struct PhysicsCollisionDataComponent {
    std::shared_ptr<std::deque<CollisionEntry>> CollisionsEnter;
    /// The objects currently inside a trigger, by identity.
    std::shared_ptr<StayMap> CollisionsStay;
};

}  // namespace Code::VantrelCodeSubmodule::CollisionHandling::EnginePhysics
