#include "engine/ecs/Filter.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/ecs/Assert.hpp"
#include "engine/ecs/IPool.hpp"

namespace engine::ecs {

Filter::Filter(std::vector<const IPool*> pools, int worldEntityCount) : _pools(std::move(pools)) {
    // Entities that already match enter in id order: their history is not known.
    for (int entity = 0; entity < worldEntityCount; ++entity) OnComponentAdded(entity);
}

int Filter::First() const {
    ECS_ASSERT(_count > 0, "Filter::First on an empty filter");
    for (int entity : _entities)
        if (entity != Hole) return entity;
    // _count > 0 guarantees a member above.
    return Hole;
}

void Filter::OnComponentAdded(int entity) {
    for (const IPool* pool : _pools)
        if (!pool->Has(entity)) return;
    if (static_cast<std::size_t>(entity) >= _slots.size()) _slots.resize(entity + 1, Outside);
    if (_slots[entity] != Outside) return;
    if (_locks > 0) {
        _slots[entity] = Waiting;
        _waiting.push_back(entity);
        return;
    }
    Enter(entity);
}

void Filter::OnComponentRemoved(int entity) {
    if (static_cast<std::size_t>(entity) >= _slots.size()) return;
    const int slot = _slots[entity];
    if (slot == Outside) return;
    _slots[entity] = Outside;
    if (slot == Waiting) {
        // Few entities enter during one walk, so the search is short.
        _waiting.erase(std::find(_waiting.begin(), _waiting.end(), entity));
        return;
    }
    _entities[slot] = Hole;
    --_count;
    ++_holes;
    // Bound the holes so add/delete churn without walks does not grow the list for ever.
    if (_locks == 0 && _holes > _count) Compact();
}

void Filter::Enter(int entity) {
    _slots[entity] = static_cast<int>(_entities.size()) - 1;
    _entities.back() = entity;
    _entities.push_back(Terminator);
    ++_count;
}

void Filter::EnterWaiting() {
    for (int entity : _waiting) Enter(entity);
    _waiting.clear();
}

void Filter::Compact() {
    std::size_t kept = 0;
    for (int entity : _entities) {
        if (entity == Hole || entity == Terminator) continue;
        _slots[entity] = static_cast<int>(kept);
        _entities[kept++] = entity;
    }
    _entities.resize(kept);
    _entities.push_back(Terminator);
    _holes = 0;
}

}  // namespace engine::ecs
