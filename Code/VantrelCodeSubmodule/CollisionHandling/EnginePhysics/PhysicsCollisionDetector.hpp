#pragma once

#include "Code/VantrelCodeSubmodule/CollisionHandling/EnginePhysics/DetectorBinding.hpp"
#include "engine/core/Component.hpp"

namespace Code::VantrelCodeSubmodule::CollisionHandling::EnginePhysics {

/// Turns the start of every solid contact of its object into a record in its entity's data component.
/// A contact with an object without a collision detector, before Init, or for an entity without the
/// data component records nothing.
class PhysicsCollisionDetector final : public engine::Component {
public:
    void Init(int entity, engine::ecs::World& world) { _binding.Bind(entity, world, *this); }
    int Entity() const { return _binding.Entity(); }

    void OnCollisionEnter(const engine::physics::Collision& collision) override;

private:
    DetectorBinding _binding;
};

}  // namespace Code::VantrelCodeSubmodule::CollisionHandling::EnginePhysics
