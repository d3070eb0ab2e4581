// The ECS world: hands out entity ids (from 0, in creation order, never reused), owns one pool per
// component type and one filter per distinct set of component types. Destroy (or the destructor)
// releases them all; a destroyed world asserts on any further use. Main thread only.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/ecs/Assert.hpp"
#include "engine/ecs/ComponentTypeId.hpp"
#include "engine/ecs/Filter.hpp"
#include "engine/ecs/IPool.hpp"
#include "engine/ecs/Pool.hpp"

namespace engine::ecs {

class World {
public:
    World() = default;
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// A new entity id: 0 for the first, then one more each time.
    int NewEntity();
    /// Entities created so far; the ids in use are 0 to EntityCount() - 1.
    int EntityCount() const;

    /// The pool of T, created on first request. The reference lives as long as the world.
    template <class T>
    Pool<T>& GetPool() {
        AssertAlive();
        const int id = detail::ComponentTypeId<T>();
        if (IPool* pool = FindPool(id)) return static_cast<Pool<T>&>(*pool);
        return static_cast<Pool<T>&>(AddPool(id, std::make_unique<Pool<T>>(_entityCount)));
    }

    /// The filter of entities holding every one of Ts. The same set of types (in any order) gives
    /// the same filter. Look it up once (injection does) rather than every frame: it builds a key.
    template <class... Ts>
    Filter& GetFilter() {
        static_assert(sizeof...(Ts) > 0, "a filter needs at least one component type");
        AssertAlive();
        return FindOrAddFilter({detail::ComponentTypeId<Ts>()...}, {&GetPool<Ts>()...});
    }

    /// Every pool, in creation order, for code that does not know the component types.
    std::vector<const IPool*> Pools() const;

    /// Releases every pool and filter. Asserts that no filter is being walked.
    void Destroy();
    bool IsAlive() const { return _alive; }

private:
    void AssertAlive() const { ECS_ASSERT(_alive, "the world was destroyed"); }
    IPool* FindPool(int typeId) const {
        return static_cast<std::size_t>(typeId) < _poolsByTypeId.size() ? _poolsByTypeId[typeId] : nullptr;
    }
    IPool& AddPool(int typeId, std::unique_ptr<IPool> pool);
    Filter& FindOrAddFilter(std::vector<int> typeIds, std::vector<IPool*> pools);

    int _entityCount = 0;
    bool _alive = true;
    std::vector<std::unique_ptr<IPool>> _pools;
    std::vector<IPool*> _poolsByTypeId;
    // Keyed by the sorted component type ids.
    std::map<std::vector<int>, std::unique_ptr<Filter>> _filters;
};

}  // namespace engine::ecs
