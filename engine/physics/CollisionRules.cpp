#include "engine/physics/CollisionRules.hpp"

#include "engine/core/SceneObject.hpp"

namespace engine::physics {
namespace {

enum : int { StaticGroup = 1 << 0, DynamicGroup = 1 << 1, TriggerGroup = 1 << 2 };

}  // namespace

FilterGroup FilterGroupOf(BodyKind kind, bool isTrigger) {
    if (isTrigger) return {TriggerGroup, StaticGroup | DynamicGroup | TriggerGroup};
    if (kind == BodyKind::Dynamic) return {DynamicGroup, StaticGroup | DynamicGroup | TriggerGroup};
    return {StaticGroup, DynamicGroup | TriggerGroup};
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* first, btBroadphaseProxy* second) const {
    if (!(first->m_collisionFilterGroup & second->m_collisionFilterMask) ||
        !(second->m_collisionFilterGroup & first->m_collisionFilterMask))
        return false;
    const auto& a = ColliderOf(*static_cast<const btCollisionObject*>(first->m_clientObject));
    const auto& b = ColliderOf(*static_cast<const btCollisionObject*>(second->m_clientObject));
    if (&a.GetObject() == &b.GetObject()) return false;
    // A trigger pair of two colliders that nothing simulates changes nothing: it is kept only when one
    // of the two objects has a component to hear it.
    if (a._kind != BodyKind::Dynamic && b._kind != BodyKind::Dynamic)
        return a.GetObject().ListensToContacts() || b.GetObject().ListensToContacts();
    return true;
}

Collider& ColliderOf(const btCollisionObject& object) {
    return *static_cast<Collider*>(object.getUserPointer());
}

}  // namespace engine::physics
