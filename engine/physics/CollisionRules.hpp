// Which colliders meet, decided in Bullet's broadphase: a pair is tracked when one side is a trigger
// (whatever bodies the two have, so triggers also see colliders without rigid bodies) or when one side
// is a dynamic body. Two solids that are both static or kinematic never form a pair: nothing could push
// them apart, so their contact means nothing. Nor does a trigger pair of two such colliders unless one
// of the two objects has a component with physics callbacks: nothing else could tell it exists, and a
// level of trigger tanks on the ground costs nothing per step. Colliders on the same object never
// meet. Internal to the physics module.
#pragma once

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/physics/Collider.hpp"

namespace engine::physics {

/// Two shapes closer than this count as touching for the contact callbacks. Bullet keeps contact points
/// a little apart as well as overlapping ones, and resting bodies hover around zero distance.
inline constexpr float ContactOffset = 0.01f;

struct FilterGroup {
    int group;
    int mask;
};

FilterGroup FilterGroupOf(BodyKind kind, bool isTrigger);

class PairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* first, btBroadphaseProxy* second) const override;
};

/// The collider a Bullet collision object belongs to.
Collider& ColliderOf(const btCollisionObject& object);

}  // namespace engine::physics
