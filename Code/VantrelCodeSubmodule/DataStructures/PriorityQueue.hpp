// A two-ended priority queue: entries kept in descending priority, so both the highest and the lowest
// are reached in constant time; insertion is a linear scan. Among equal priorities the newest entry
// stands first; entries with priority +infinity or NaN go to the low end.
#pragma once

#include <iterator>
#include <limits>
#include <list>
#include <string>
#include <utility>

#include "engine/core/Errors.hpp"

namespace Code::VantrelCodeSubmodule::DataStructures {

template <class T>
class PriorityQueue {
public:
    PriorityQueue() : _mockupData{T{}, std::numeric_limits<float>::max()} {}

    int Count() const { return static_cast<int>(_queue.size()); }

    /// Linear in Count.
    void Enqueue(T data, float priority) {
        // The sentinel at the front gives the first real entry a predecessor, so one test covers
        // every position. It is never passed by +infinity or NaN, which therefore land at the end.
        _queue.push_front(_mockupData);
        for (auto node = _queue.begin(); node != _queue.end(); ++node) {
            const auto successor = std::next(node);
            if (successor == _queue.end() || (priority <= node->priority && priority >= successor->priority)) {
                _queue.insert(successor, Entry{std::move(data), priority});
                break;
            }
        }
        // The new entry is inserted after the sentinel, so the sentinel is still the first node.
        _queue.pop_front();
    }

    /// Throws engine::ArgumentError when the queue is empty.
    T PeekMax() const {
        RequireEntries("PeekMax");
        return _queue.front().data;
    }

    /// Throws engine::ArgumentError when the queue is empty.
    T PeekMin() const {
        RequireEntries("PeekMin");
        return _queue.back().data;
    }

    /// Throws engine::ArgumentError when the queue is empty.
    T DequeueMax() {
        RequireEntries("DequeueMax");
        T data = std::move(_queue.front().data);
        _queue.pop_front();
        return data;
    }

    /// Throws engine::ArgumentError when the queue is empty.
    T DequeueMin() {
        RequireEntries("DequeueMin");
        T data = std::move(_queue.back().data);
        _queue.pop_back();
        return data;
    }

    void Clear() { _queue.clear(); }

    /// Writes nothing in this build; kept so that debugging calls compile.
    void Print() const {}

private:
    struct Entry {
        T data;
        float priority;
    };

    void RequireEntries(const char* operation) const {
        if (_queue.empty())
            throw engine::ArgumentError(std::string("PriorityQueue is empty: ") + operation +
                                        " needs at least one entry");
    }

    std::list<Entry> _queue;
    Entry _mockupData;
};

}  // namespace Code::VantrelCodeSubmodule::DataStructures
