/*
 * Turns the engine's collision-start callback into one entry in the deque of the detector's own
 * entity, provided that the other object has a detector too.
 */
#include "Code/VantrelCodeSubmodule/CollisionHandling/EnginePhysics/PhysicsCollisionDetector.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/physics/Collision.hpp"

namespace Code::VantrelCodeSubmodule::CollisionHandling::EnginePhysics {

void PhysicsCollisionDetector::OnCollisionEnter(const engine::physics::Collision& collision) {
    if (!collision.collider || !collision.object) return;
    auto* other = collision.collider->GetObject().GetComponent<PhysicsCollisionDetector>();
    PhysicsCollisionDataComponent* data = _binding.Data();
    if (!other || !data) return;
    PhysicsCollisionDTO record(Entity(), _binding.Collider(), other->Entity(),
                               engine::Ref<engine::physics::Collider>(collision.collider));
    // The layer is read from the other object at contact time, so a later layer change does not
    // reach the entry.
    data->CollisionsEnter->push_back({collision.object->Layer(), std::move(record)});
}

}  // namespace Code::VantrelCodeSubmodule::CollisionHandling::EnginePhysics
