// Component pools: one per component type in a world. Components sit in a dense array, reached
// through a sparse entity index; deleting moves the last component into the hole. Components are
// constructed and destroyed for real, so they may hold handles, containers and maps.
#pragma once

#include <cstddef>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Errors.hpp"
#include "engine/core/TypeNames.hpp"
#include "engine/ecs/Assert.hpp"
#include "engine/ecs/Filter.hpp"
#include "engine/ecs/IPool.hpp"

namespace engine::ecs {

template <class T>
class Pool final : public IPool {
public:
    /// Made by World::GetPool; `worldEntityCount` is the owning world's entity counter.
    explicit Pool(const int& worldEntityCount) : IPool(worldEntityCount) {}

    /// Gives `entity` a new, value-initialised T (zero, false, empty handle) and returns it.
    /// Asserts that the entity exists and does not hold a T yet.
    /// Warning: the reference stays valid only until the next Add to or Del from this pool.
    T& Add(int entity) {
        ECS_ASSERT(entity >= 0 && entity < _worldEntityCount,
                   "Pool<" + TypeNameOf<T>() + ">::Add: entity " + std::to_string(entity) + " does not exist");
        ECS_ASSERT(!Has(entity), "Pool<" + TypeNameOf<T>() + ">::Add: entity " + std::to_string(entity) +
                                     " already holds the component");
        if (static_cast<std::size_t>(entity) >= _sparse.size()) _sparse.resize(entity + 1, Absent);
        _components.emplace_back();
        _entities.push_back(entity);
        _sparse[entity] = static_cast<int>(_components.size()) - 1;
        for (Filter* filter : _filters) filter->OnComponentAdded(entity);
        return _components.back();
    }

    /// The T of `entity`; throws ArgumentError naming the type and the entity when it has none.
    /// Warning: the reference stays valid only until the next Add to or Del from this pool.
    T& Get(int entity) {
        // Both bases are read before the check, so a walk can keep them in registers.
        T* const components = _components.data();
        const int* const sparse = _sparse.data();
        if (static_cast<std::size_t>(entity) >= _sparse.size() || sparse[entity] == Absent) [[unlikely]]
            ThrowMissing(entity);
        return components[sparse[entity]];
    }
    const T& Get(int entity) const { return const_cast<Pool*>(this)->Get(entity); }

    /// Removes the T of `entity`; nothing happens when it has none.
    void Del(int entity) {
        if (!Has(entity)) return;
        const int slot = _sparse[entity];
        const int last = static_cast<int>(_components.size()) - 1;
        if (slot != last) {
            _components[slot] = std::move(_components[last]);
            _entities[slot] = _entities[last];
            _sparse[_entities[slot]] = slot;
        }
        _components.pop_back();
        _entities.pop_back();
        _sparse[entity] = Absent;
        for (Filter* filter : _filters) filter->OnComponentRemoved(entity);
    }

    std::type_index Type() const override { return std::type_index(typeid(T)); }
    const void* GetRaw(int entity) const override { return Has(entity) ? &_components[_sparse[entity]] : nullptr; }

private:
    [[noreturn, gnu::cold, gnu::noinline]] void ThrowMissing(int entity) const {
        throw ArgumentError("Entity " + std::to_string(entity) + " has no component " + TypeNameOf<T>() + ".");
    }

    std::vector<T> _components;
};

}  // namespace engine::ecs
