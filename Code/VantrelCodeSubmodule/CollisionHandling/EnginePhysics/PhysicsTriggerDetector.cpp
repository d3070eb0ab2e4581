/*
 * Keeps two records from the trigger callbacks: a deque that gains an entry at a start, and a map
 * of the objects now inside. Enter leaves the map alone; stay fills it and exit removes from it,
 * both using the object's anchor as key.
 */
#include "Code/VantrelCodeSubmodule/CollisionHandling/EnginePhysics/PhysicsTriggerDetector.hpp"

#include "engine/core/SceneObject.hpp"

namespace Code::VantrelCodeSubmodule::CollisionHandling::EnginePhysics {

void PhysicsTriggerDetector::OnTriggerEnter(engine::physics::Collider& other) {
    auto* detector = other.GetObject().GetComponent<PhysicsTriggerDetector>();
    PhysicsCollisionDataComponent* data = _binding.Data();
    if (!detector || !data) return;
    PhysicsCollisionDTO record(Entity(), _binding.Collider(), detector->Entity(),
                               engine::Ref<engine::physics::Collider>(other));
    data->CollisionsEnter->push_back({other.GetObject().Layer(), std::move(record)});
}

// Two colliders of one object share a single entry, so the exit of one removes it until a stay of
// the other adds it again.
void PhysicsTriggerDetector::OnTriggerStay(engine::physics::Collider& other) {
    auto* detector = other.GetObject().GetComponent<PhysicsTriggerDetector>();
    PhysicsCollisionDataComponent* data = _binding.Data();
    if (!detector || !data) return;
    // An existing entry keeps the record of the first stay.
    data->CollisionsStay->try_emplace(StayKeyOf(other.GetObject()), Entity(), _binding.Collider(), detector->Entity(),
                                      engine::Ref<engine::physics::Collider>(other));
}

void PhysicsTriggerDetector::OnTriggerExit(engine::physics::Collider& other) {
    PhysicsCollisionDataComponent* data = _binding.Data();
    if (!data) return;
    // The other object's detector is not required here, so an entry still goes if that detector
    // was removed meanwhile; erasing an absent key does nothing.
    data->CollisionsStay->erase(StayKeyOf(other.GetObject()));
}

}  // namespace Code::VantrelCodeSubmodule::CollisionHandling::EnginePhysics
