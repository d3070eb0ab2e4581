#pragma once

#include "Code/VantrelCodeSubmodule/CollisionHandling/EnginePhysics/DetectorBinding.hpp"
#include "engine/core/Component.hpp"

namespace Code::VantrelCodeSubmodule::CollisionHandling::EnginePhysics {

/// Records trigger overlaps of its object: each start in CollisionsEnter, the objects inside in
/// CollisionsStay (filled from the first stay, emptied by the end). Overlaps with objects without a
/// trigger detector, before Init, or for an entity without the data component record nothing.
class PhysicsTriggerDetector final : public engine::Component {
public:
    void Init(int entity, engine::ecs::World& world) { _binding.Bind(entity, world, *this); }
    int Entity() const { return _binding.Entity(); }

    void OnTriggerEnter(engine::physics::Collider& other) override;
    void OnTriggerStay(engine::physics::Collider& other) override;
    void OnTriggerExit(engine::physics::Collider& other) override;

private:
    DetectorBinding _binding;
};

}  // namespace Code::VantrelCodeSubmodule::CollisionHandling::EnginePhysics
