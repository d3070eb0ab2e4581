/*
 * Creates ids, pools and filters on request and owns the pools and filters until Destroy. Pools
 * are kept in creation order and also indexed by type id. Filters are keyed by a sorted id set and
 * attached to each of their pools, which then report adds and deletes to them.
 */
#include "engine/ecs/World.hpp"

#include <algorithm>
#include <utility>

namespace engine::ecs {

World::~World() {
    if (_alive) Destroy();
}

int World::NewEntity() {
    AssertAlive();
    return _entityCount++;
}

int World::EntityCount() const {
    AssertAlive();
    return _entityCount;
}

std::vector<const IPool*> World::Pools() const {
    AssertAlive();
    std::vector<const IPool*> pools;
    pools.reserve(_pools.size());
    for (const auto& pool : _pools) pools.push_back(pool.get());
    return pools;
}

void World::Destroy() {
    AssertAlive();
    for (const auto& [key, filter] : _filters)
        ECS_ASSERT(filter->_locks == 0, "World::Destroy while a filter is being walked");
    // Filters first: pools hold pointers to them.
    _filters.clear();
    _pools.clear();
    _poolsByTypeId.clear();
    _alive = false;
}

IPool& World::AddPool(int typeId, std::unique_ptr<IPool> pool) {
    // Type ids are process-wide, so this world may skip some; the gaps stay null, which FindPool
    // returns as no pool.
    if (static_cast<std::size_t>(typeId) >= _poolsByTypeId.size()) _poolsByTypeId.resize(typeId + 1, nullptr);
    _poolsByTypeId[typeId] = pool.get();
    _pools.push_back(std::move(pool));
    return *_pools.back();
}

Filter& World::FindOrAddFilter(std::vector<int> typeIds, std::vector<IPool*> pools) {
    // Ids 3, 1, 3 become the key 1, 3, so order and repeats do not matter.
    std::sort(typeIds.begin(), typeIds.end());
    typeIds.erase(std::unique(typeIds.begin(), typeIds.end()), typeIds.end());
    auto found = _filters.find(typeIds);
    if (found != _filters.end()) return *found->second;

    std::sort(pools.begin(), pools.end());
    // A repeated type would otherwise attach the filter to one pool twice.
    pools.erase(std::unique(pools.begin(), pools.end()), pools.end());
    auto filter = std::unique_ptr<Filter>(new Filter({pools.begin(), pools.end()}, _entityCount));
    for (IPool* pool : pools) pool->AttachFilter(*filter);
    return *_filters.emplace(std::move(typeIds), std::move(filter)).first->second;
}

}  // namespace engine::ecs
