// The type-erased face of a component pool: which entities hold the component and a raw view of it,
// for code that does not know the component type (the debug trace, filters). The entity index lives
// here so that Has stays an inline, non-virtual look-up.
#pragma once

#include <cstddef>
#include <typeindex>
#include <vector>

namespace engine::ecs {

class Filter;
class World;

class IPool {
public:
    virtual ~IPool() = default;
    IPool(const IPool&) = delete;
    IPool& operator=(const IPool&) = delete;

    virtual std::type_index Type() const = 0;
    /// The component of `entity` as raw memory, or nullptr when the entity has none.
    virtual const void* GetRaw(int entity) const = 0;

    bool Has(int entity) const {
        return static_cast<std::size_t>(entity) < _sparse.size() && _sparse[entity] != Absent;
    }
    /// How many entities hold the component.
    int Count() const { return static_cast<int>(_entities.size()); }

protected:
    static constexpr int Absent = -1;

    explicit IPool(const int& worldEntityCount) : _worldEntityCount(worldEntityCount) {}

    // entity -> dense slot (Absent when missing), and dense slot -> entity.
    std::vector<int> _sparse;
    std::vector<int> _entities;
    // Filters over this component type, told about every add and delete.
    std::vector<Filter*> _filters;
    const int& _worldEntityCount;

private:
    friend class World;
    void AttachFilter(Filter& filter) { _filters.push_back(&filter); }
};

}  // namespace engine::ecs
