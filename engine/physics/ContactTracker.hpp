// Contact bookkeeping: which collider pairs touch after each step, turned into callbacks on every
// component of both objects. A solid pair gets OnCollisionEnter once when it starts touching; a pair
// with a trigger on either side gets OnTriggerEnter, then OnTriggerStay every step it still overlaps,
// then OnTriggerExit when the two part or one of them leaves the world. After a step the exits run
// first, then the enters and stays, each in the order of the pairs' creation indices, the older
// collider's object first. Internal to the physics module.
#pragma once

#include <compare>
#include <cstdint>
#include <vector>

#include "engine/core/Object.hpp"

class btDispatcher;

namespace engine::physics {

class Collider;

class ContactTracker {
public:
    /// Reads the touching pairs from the dispatcher's contact manifolds and runs the callbacks for
    /// what began, went on and ended since the last update.
    void Update(btDispatcher& dispatcher);
    /// `collider` has left the world: its trigger pairs end now, with OnTriggerExit on both sides.
    void Forget(Collider& collider);
    /// Drops the collider's pairs without callbacks (it is being destroyed).
    void Drop(Collider& collider);
    /// Drops every pair without callbacks (the world is going).
    void Clear() { _pairs.clear(); }

private:
    struct Key {
        std::uint64_t first;
        std::uint64_t second;
        auto operator<=>(const Key&) const = default;
    };
    struct Pair {
        Key key;
        Ref<Collider> first;
        Ref<Collider> second;
        bool trigger;
        /// Its enter callback has run, so it is owed an exit.
        bool announced;
        /// Ended by Forget or Drop; skipped until the next update sweeps it out.
        bool ended;
    };

    /// Marks the collider's pairs ended; returns those owed an exit.
    std::vector<Pair> End(Collider& collider);

    /// Ordered by key.
    std::vector<Pair> _pairs;
};

}  // namespace engine::physics
