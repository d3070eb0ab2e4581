// A second walk over the tanks' filter, a few tanks ahead of a system's own walk, asking the memory for
// each tank's root transform (its handle's anchor and the transform itself) before the system reads
// it, so that the misses of several tanks overlap instead of following one another. A hint only: a
// tank that leaves the filter meanwhile costs a wasted request, nothing else.
#pragma once

#include "Code/Game/Arta/c_TankMove.hpp"
#include "engine/core/Prefetch.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ecs/Filter.hpp"
#include "engine/ecs/Pool.hpp"

namespace Code::Game::Arta {

class TankLookAhead {
public:
    /// How many tanks ahead of the system's walk the requests run.
    static constexpr int Distance = 8;

    /// Asks for the first tanks; keep it no longer than the system's walk, whose lock it shares.
    TankLookAhead(engine::ecs::Filter& tanks, engine::ecs::Pool<c_TankMove>& moves)
        : _lead(tanks.begin()), _moves(moves) {
        for (int i = 0; i < Distance; ++i) Advance();
    }

    /// Once per tank of the system's walk: asks for the tank `Distance` ahead of it.
    void Advance() {
        if (_lead == engine::ecs::Filter::Sentinel{}) return;
        const int entity = *_lead;
        ++_lead;
        if (!_moves.Has(entity)) return;
        const engine::Ref<engine::Transform>& transform = _moves.Get(entity).tankTransform;
        engine::PrefetchBytes(transform.AnchorPtr().get(), engine::CacheLineBytes);
        engine::PrefetchBytes(transform.Raw(), sizeof(engine::Transform));
    }

private:
    engine::ecs::Filter::Iterator _lead;
    engine::ecs::Pool<c_TankMove>& _moves;
};

}  // namespace Code::Game::Arta
