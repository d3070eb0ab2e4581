#include "engine/physics/ContactTracker.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/BulletConvert.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/CollisionRules.hpp"

namespace engine::physics {
namespace {

enum class EventKind { CollisionEnter, TriggerEnter, TriggerStay, TriggerExit };

const char* HookName(EventKind kind) {
    switch (kind) {
        case EventKind::CollisionEnter:
            return "OnCollisionEnter";
        case EventKind::TriggerEnter:
            return "OnTriggerEnter";
        case EventKind::TriggerStay:
            return "OnTriggerStay";
        case EventKind::TriggerExit:
            return "OnTriggerExit";
    }
    return "";
}

/// The deepest contact of a touching pair, seen from its first collider.
struct Touch {
    Collider* first;
    Collider* second;
    glm::vec3 pointOnFirst;
    glm::vec3 pointOnSecond;
    /// From the second collider towards the first.
    glm::vec3 normal;
};

// Calls the hook on every component of `self`'s object; an exception is logged and the others still run.
void Deliver(EventKind kind, Collider& self, const Ref<Collider>& other, const glm::vec3& pointOnOther,
             const glm::vec3& normalTowardsSelf) {
    // Callbacks may destroy either object or add components: re-check through handles at every call,
    // and leave components added meanwhile for the next event.
    const Ref<SceneObject> owner(self.GetObject());
    const std::size_t count = owner->Components().size();
    for (std::size_t i = 0; i < count; ++i) {
        SceneObject* object = owner.Get();
        Collider* otherCollider = other.Get();
        if (!object || !otherCollider) return;
        Component& component = *object->Components()[i];
        try {
            switch (kind) {
                case EventKind::CollisionEnter:
                    component.OnCollisionEnter(
                        Collision{otherCollider, &otherCollider->GetObject(), pointOnOther, normalTowardsSelf});
                    break;
                case EventKind::TriggerEnter:
                    component.OnTriggerEnter(*otherCollider);
                    break;
                case EventKind::TriggerStay:
                    component.OnTriggerStay(*otherCollider);
                    break;
                case EventKind::TriggerExit:
                    component.OnTriggerExit(*otherCollider);
                    break;
            }
        } catch (const std::exception& e) {
            Log::Error("Exception in " + component.TypeName() + "." + HookName(kind) + " on '" +
                       component.GetObject().Path() + "': " + e.what());
        }
    }
}

void DeliverBoth(EventKind kind, const Ref<Collider>& first, const Ref<Collider>& second, const Touch* touch) {
    const glm::vec3 none(0.0f);
    if (Collider* self = first.Get(); self && second)
        Deliver(kind, *self, second, touch ? touch->pointOnSecond : none, touch ? touch->normal : none);
    // The first side's callbacks may have destroyed either collider outright.
    if (Collider* self = second.Get(); self && first)
        Deliver(kind, *self, first, touch ? touch->pointOnFirst : none, touch ? -touch->normal : none);
}

}  // namespace

void ContactTracker::Update(btDispatcher& dispatcher) {
    struct Touching {
        Key key;
        Touch touch;
    };
    std::vector<Touching> touching;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        int deepest = -1;
        for (int p = 0; p < manifold.getNumContacts(); ++p)
            if (manifold.getContactPoint(p).getDistance() <= ContactOffset &&
                (deepest < 0 ||
                 manifold.getContactPoint(p).getDistance() < manifold.getContactPoint(deepest).getDistance()))
                deepest = p;
        if (deepest < 0) continue;
        const btManifoldPoint& point = manifold.getContactPoint(deepest);
        // Bullet's normal on B points from B towards A.
        Touch touch{&ColliderOf(*manifold.getBody0()), &ColliderOf(*manifold.getBody1()),
                    ToGlm(point.getPositionWorldOnA()), ToGlm(point.getPositionWorldOnB()),
                    ToGlm(point.m_normalWorldOnB)};
        if (touch.first->CreationIndex() > touch.second->CreationIndex()) {
            std::swap(touch.first, touch.second);
            std::swap(touch.pointOnFirst, touch.pointOnSecond);
            touch.normal = -touch.normal;
        }
        touching.push_back({Key{touch.first->CreationIndex(), touch.second->CreationIndex()}, touch});
    }
    std::sort(touching.begin(), touching.end(), [](const Touching& a, const Touching& b) { return a.key < b.key; });

    enum class Act { Enter, Stay };
    struct Event {
        Act act;
        std::size_t pair;
        Touch touch;
    };
    std::vector<Event> events;
    std::vector<Pair> exits;
    // A pair of the last update that does not go on: out of the counts, and owed an exit if announced.
    const auto end = [&exits](Pair& pair) {
        if (pair.ended) return;
        for (const Ref<Collider>* side : {&pair.first, &pair.second})
            if (Collider* collider = side->Get()) --collider->_contactPairs;
        if (pair.trigger && pair.announced) exits.push_back(std::move(pair));
    };

    // Merge the pairs touching now with those of the last update, both ordered by key.
    std::vector<Pair> previous = std::exchange(_pairs, {});
    _pairs.reserve(touching.size());
    auto before = previous.begin();
    for (std::size_t t = 0; t < touching.size(); ++t) {
        const Touching& now = touching[t];
        // Concave shapes may give one pair several manifolds; the first stands for the pair.
        if (t > 0 && touching[t - 1].key == now.key) continue;
        for (; before != previous.end() && before->key < now.key; ++before) end(*before);
        const bool trigger = now.touch.first->IsTrigger() || now.touch.second->IsTrigger();
        if (before != previous.end() && before->key == now.key) {
            const bool goesOn = !before->ended && before->trigger == trigger && before->announced;
            if (goesOn) {
                _pairs.push_back(std::move(*before++));
                if (trigger) events.push_back({Act::Stay, _pairs.size() - 1, now.touch});
                continue;
            }
            end(*before++);
        }
        _pairs.push_back(Pair{now.key, *now.touch.first, *now.touch.second, trigger, false, false});
        ++now.touch.first->_contactPairs;
        ++now.touch.second->_contactPairs;
        events.push_back({Act::Enter, _pairs.size() - 1, now.touch});
    }
    for (; before != previous.end(); ++before) end(*before);

    // Callbacks may take colliders out of the world, which ends their pairs in _pairs (never moves them).
    for (const Pair& pair : exits) DeliverBoth(EventKind::TriggerExit, pair.first, pair.second, nullptr);
    for (const Event& event : events) {
        Pair& pair = _pairs[event.pair];
        if (pair.ended) continue;
        if (event.act == Act::Enter) pair.announced = true;
        const EventKind kind = event.act == Act::Stay ? EventKind::TriggerStay
                               : pair.trigger         ? EventKind::TriggerEnter
                                                      : EventKind::CollisionEnter;
        // Copies: a callback ending the pair must not change the handles being used.
        const Ref<Collider> first = pair.first, second = pair.second;
        DeliverBoth(kind, first, second, &event.touch);
    }
}

std::vector<ContactTracker::Pair> ContactTracker::End(Collider& collider) {
    std::vector<Pair> owed;
    if (collider._contactPairs == 0) return owed;
    const std::uint64_t index = collider.CreationIndex();
    for (Pair& pair : _pairs) {
        if (pair.ended || (pair.key.first != index && pair.key.second != index)) continue;
        pair.ended = true;
        if (pair.trigger && pair.announced) owed.push_back(pair);
        --collider._contactPairs;
        if (Collider* other = (pair.key.first == index ? pair.second : pair.first).Get()) --other->_contactPairs;
    }
    return owed;
}

void ContactTracker::Forget(Collider& collider) {
    for (const Pair& pair : End(collider)) DeliverBoth(EventKind::TriggerExit, pair.first, pair.second, nullptr);
}

void ContactTracker::Drop(Collider& collider) {
    End(collider);
}

}  // namespace engine::physics
