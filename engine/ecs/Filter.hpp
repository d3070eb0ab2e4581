// Filters: the entities that hold all of a list of component types, in the order they entered.
// A walk (range-for) locks the filter: entities that leave during the walk are skipped, entities that
// enter wait until the last walk ends, so a walk may add and delete components freely.
#pragma once

#include <vector>

namespace engine::ecs {

class IPool;
class World;
template <class T>
class Pool;

class Filter {
public:
    struct Sentinel {};

    /// A walk position. While one exists the filter is locked; range-for destroys it when the loop
    /// ends (also on break or exception), which releases the lock.
    class Iterator {
    public:
        explicit Iterator(Filter& filter) : _filter(&filter) {
            // Lock first: locking may compact, which moves the members.
            filter.Lock();
            _current = filter._entities.data();
            _end = _current + filter._entities.size() - 1;
            SkipLeft();
        }
        Iterator(const Iterator& other) : _filter(other._filter), _current(other._current), _end(other._end) {
            _filter->Lock();
        }
        Iterator& operator=(const Iterator&) = delete;
        ~Iterator() { _filter->Unlock(); }

        int operator*() const { return *_current; }
        Iterator& operator++() {
            ++_current;
            SkipLeft();
            return *this;
        }
        bool operator==(Sentinel) const { return _current == _end; }

    private:
        // Entities that left the filter during the walk leave a hole behind; the terminator after the
        // members ends the skip, so it need not look for the end as well.
        void SkipLeft() {
            while (*_current == Hole) ++_current;
        }

        Filter* _filter;
        const int* _current;
        const int* _end;
    };

    Filter(const Filter&) = delete;
    Filter& operator=(const Filter&) = delete;

    /// Starts a walk; see Iterator for the lock it holds.
    Iterator begin() { return Iterator(*this); }
    Sentinel end() const { return {}; }

    /// Entities in the filter now; those waiting to enter after the current walks are not counted.
    int Count() const { return _count; }
    int Size() const { return _count; }
    /// The first entity in the filter, for filters that hold one entity. Asserts that it is not empty.
    int First() const;

private:
    friend class World;
    template <class T>
    friend class Pool;

    static constexpr int Hole = -1;
    static constexpr int Terminator = -2;
    // Values of _slots besides a position in _entities.
    static constexpr int Outside = -1;
    static constexpr int Waiting = -2;

    Filter(std::vector<const IPool*> pools, int worldEntityCount);

    void OnComponentAdded(int entity);
    void OnComponentRemoved(int entity);
    void Enter(int entity);
    void Lock() {
        if (_locks++ == 0 && _holes > 0) Compact();
    }
    void Unlock() {
        if (--_locks == 0 && !_waiting.empty()) EnterWaiting();
    }
    void EnterWaiting();
    void Compact();

    std::vector<const IPool*> _pools;
    // Members in entering order, with holes where members left, then one Terminator; holes are
    // compacted away only while no walk runs, so walk positions stay valid.
    std::vector<int> _entities{Terminator};
    // entity -> position in _entities, Outside or Waiting.
    std::vector<int> _slots;
    // Entities that entered during a walk, appended when the last walk ends.
    std::vector<int> _waiting;
    int _count = 0;
    int _holes = 0;
    int _locks = 0;
};

}  // namespace engine::ecs
