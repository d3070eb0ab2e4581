#include "engine/physics/ContactTracker.hpp"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/BulletConvert.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/CollisionRules.hpp"
#include "engine/physics/Collision.hpp"

namespace engine::physics {
namespace {

enum class EventKind { CollisionEnter, TriggerEnter, TriggerStay, TriggerExit };

const char* HookName(EventKind kind) {
    switch (kind) {
        case EventKind::CollisionEnter: return "OnCollisionEnter";
        case EventKind::TriggerEnter: return "OnTriggerEnter";
        case EventKind::TriggerStay: return "OnTriggerStay";
        case EventKind::TriggerExit: return "OnTriggerExit";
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
    // Callbacks may add or destroy components and objects: walk a snapshot of handles.
    std::vector<Ref<Component>> targets;
    for (Component* component : self.GetObject().GetComponents<Component>()) targets.emplace_back(component);
    for (const Ref<Component>& target : targets) {
        Component* component = target.Get();
        Collider* otherCollider = other.Get();
        if (!otherCollider) return;
        if (!component) continue;
        try {
            switch (kind) {
                case EventKind::CollisionEnter:
                    component->OnCollisionEnter(
                        Collision{otherCollider, &otherCollider->GetObject(), pointOnOther, normalTowardsSelf});
                    break;
                case EventKind::TriggerEnter: component->OnTriggerEnter(*otherCollider); break;
                case EventKind::TriggerStay: component->OnTriggerStay(*otherCollider); break;
                case EventKind::TriggerExit: component->OnTriggerExit(*otherCollider); break;
            }
        } catch (const std::exception& e) {
            Log::Error("Exception in " + component->TypeName() + "." + HookName(kind) + " on '" +
                       component->GetObject().Path() + "': " + e.what());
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
    std::map<Key, Touch> touching;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        int deepest = -1;
        for (int p = 0; p < manifold.getNumContacts(); ++p)
            if (true &&
                (deepest < 0 || manifold.getContactPoint(p).getDistance() < manifold.getContactPoint(deepest).getDistance()))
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
        touching.try_emplace(Key{touch.first->CreationIndex(), touch.second->CreationIndex()}, touch);
    }

    struct Event {
        EventKind kind;
        Key key;
        Pair pair;
        Touch touch;
    };
    std::vector<Event> events;
    const auto endPair = [&events](const Key& key, const Pair& pair) {
        if (pair.trigger && pair.announced) events.push_back(Event{EventKind::TriggerExit, key, pair, {}});
    };

    // Merge the pairs touching now with those of the last update, both ordered by key.
    std::map<Key, Pair> previous = std::exchange(_pairs, {});
    auto before = previous.begin();
    for (const auto& [key, touch] : touching) {
        for (; before != previous.end() && before->first < key; ++before) endPair(before->first, before->second);
        const bool trigger = touch.first->IsTrigger() || touch.second->IsTrigger();
        bool goesOn = false;
        if (before != previous.end() && before->first == key) {
            goesOn = before->second.trigger == trigger && before->second.announced;
            if (!goesOn) endPair(before->first, before->second);
            ++before;
        }
        const Pair pair{*touch.first, *touch.second, trigger, goesOn};
        _pairs.emplace(key, pair);
        if (goesOn) {
            if (trigger) events.push_back(Event{EventKind::TriggerStay, key, pair, touch});
        } else {
            events.push_back(Event{trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, key, pair, touch});
        }
    }
    for (; before != previous.end(); ++before) endPair(before->first, before->second);

    for (const Event& event : events) {
        if (!event.pair.first || !event.pair.second) continue;
        if (event.kind == EventKind::TriggerExit) {
            DeliverBoth(event.kind, event.pair.first, event.pair.second, nullptr);
            continue;
        }
        // An earlier callback may have taken one side out of the world, which ended the pair.
        auto current = _pairs.find(event.key);
        if (current == _pairs.end()) continue;
        current->second.announced = true;
        DeliverBoth(event.kind, event.pair.first, event.pair.second, &event.touch);
    }
}

void ContactTracker::Forget(const Collider& collider) {
    std::vector<Pair> ended;
    const std::uint64_t index = collider.CreationIndex();
    for (auto it = _pairs.begin(); it != _pairs.end();) {
        if (it->first.first != index && it->first.second != index) {
            ++it;
            continue;
        }
        if (it->second.trigger && it->second.announced) ended.push_back(it->second);
        it = _pairs.erase(it);
    }
    for (const Pair& pair : ended) DeliverBoth(EventKind::TriggerExit, pair.first, pair.second, nullptr);
}

void ContactTracker::Drop(const Collider& collider) {
    const std::uint64_t index = collider.CreationIndex();
    std::erase_if(_pairs, [index](const auto& entry) { return entry.first.first == index || entry.first.second == index; });
}

}  // namespace engine::physics
