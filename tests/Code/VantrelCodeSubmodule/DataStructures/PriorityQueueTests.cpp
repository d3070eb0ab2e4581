/*
 * Checks a queue of values with float priorities that can be read and emptied from both ends. The
 * fixture fills the queue from a list and drains it from one end into a vector, so most cases
 * compare a whole order, ties included. One case compares 200 entries with a sorted model, and a
 * parameterised suite calls the reading and removing operations on an emptied queue.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Code/VantrelCodeSubmodule/DataStructures/PriorityQueue.hpp"
#include "engine/core/Errors.hpp"
#include "engine/core/Random.hpp"

using Code::VantrelCodeSubmodule::DataStructures::PriorityQueue;

namespace {

constexpr float Largest = std::numeric_limits<float>::max();
constexpr float Infinity = std::numeric_limits<float>::infinity();

class PriorityQueueTest : public testing::Test {
protected:
    // Entries go in as written from left to right, which matters because equal priorities are
    // ordered by insertion.
    void Enqueue(std::initializer_list<std::pair<std::string, float>> entries) {
        for (const auto& [data, priority] : entries) queue.Enqueue(data, priority);
    }

    // Leaves the queue empty, so a test peeks or counts before calling it.
    std::vector<std::string> DrainMax() {
        std::vector<std::string> order;
        while (queue.Count() > 0) order.push_back(queue.DequeueMax());
        return order;
    }

    std::vector<std::string> DrainMin() {
        std::vector<std::string> order;
        while (queue.Count() > 0) order.push_back(queue.DequeueMin());
        return order;
    }

    PriorityQueue<std::string> queue;
};

// With a and b both at 5, the later b leaves first from the high end: c at 7, then b, a, and d at
// 1.
TEST_F(PriorityQueueTest, DequeueMaxTakesNewestAmongEqualHighest) {
    Enqueue({{"a", 5}, {"b", 5}, {"c", 7}, {"d", 1}});
    EXPECT_EQ(queue.PeekMax(), "c");
    EXPECT_EQ(queue.PeekMin(), "d");
    EXPECT_EQ(queue.Count(), 4);
    EXPECT_EQ(DrainMax(), (std::vector<std::string>{"c", "b", "a", "d"}));
}

// The same entries leave in exactly the reverse order from the low end, so a goes before b.
TEST_F(PriorityQueueTest, DequeueMinTakesOldestAmongEqualLowest) {
    Enqueue({{"a", 5}, {"b", 5}, {"c", 7}, {"d", 1}});
    EXPECT_EQ(DrainMin(), (std::vector<std::string>{"d", "a", "b", "c"}));
}

TEST_F(PriorityQueueTest, SingleEntryIsBothEnds) {
    queue.Enqueue("only", 2.0f);
    EXPECT_EQ(queue.Count(), 1);
    EXPECT_EQ(queue.PeekMax(), "only");
    EXPECT_EQ(queue.PeekMin(), "only");
    EXPECT_EQ(queue.Count(), 1);
}

// The last entry, z, ties with x at the largest finite float and must still be placed before it,
// ahead of y at 3.
TEST_F(PriorityQueueTest, LargestFinitePriorityGoesInFrontOfItsEquals) {
    Enqueue({{"x", Largest}, {"y", 3}, {"z", Largest}});
    EXPECT_EQ(DrainMax(), (std::vector<std::string>{"z", "x", "y"}));
}

// The sentinel holds the default value and the largest priority; an entry equal to it must survive
// the sentinel's removal.
TEST_F(PriorityQueueTest, EntryEqualToTheSentinelIsKept) {
    Enqueue({{"x", 3}, {"", Largest}});
    EXPECT_EQ(queue.Count(), 2);
    EXPECT_EQ(DrainMax(), (std::vector<std::string>{"", "x"}));
}

// Positive infinity ranks below 5 here instead of above it. Entries added after such values must
// still find their place: w at 9 goes to the front, and nan stays behind inf.
TEST_F(PriorityQueueTest, InfinityAndNaNGoToTheLowEnd) {
    Enqueue({{"x", 5}, {"inf", Infinity}});
    EXPECT_EQ(queue.PeekMax(), "x");
    EXPECT_EQ(queue.PeekMin(), "inf");
    queue.Enqueue("nan", std::numeric_limits<float>::quiet_NaN());
    queue.Enqueue("w", 9);
    EXPECT_EQ(DrainMax(), (std::vector<std::string>{"w", "x", "inf", "nan"}));
}

TEST_F(PriorityQueueTest, NegativeInfinityIsOrdinaryLowest) {
    Enqueue({{"low", -Infinity}, {"x", -1e30f}, {"y", 0}});
    EXPECT_EQ(DrainMax(), (std::vector<std::string>{"y", "x", "low"}));
}

TEST_F(PriorityQueueTest, ClearEmptiesTheQueue) {
    Enqueue({{"a", 1}, {"b", 2}});
    queue.Clear();
    EXPECT_EQ(queue.Count(), 0);
    queue.Enqueue("c", 0);
    EXPECT_EQ(queue.PeekMax(), "c");
}

// Against a model: descending priority, newest first among equals.
TEST_F(PriorityQueueTest, ManyEntriesDrainInModelOrder) {
    // The insertion index in order settles ties, the higher index coming first.
    struct Entry {
        std::string data;
        float priority;
        int order;
    };
    std::vector<Entry> entries;
    // A fixed seed makes the drawn priorities repeat from run to run, so a failure can be
    // reproduced.
    engine::Random::Seed(31);
    for (int i = 0; i < 200; ++i) {
        // Drawing 200 priorities from a small range of whole numbers forces many ties.
        Entry entry{"e" + std::to_string(i), static_cast<float>(engine::Random::Range(0, 12)), i};
        queue.Enqueue(entry.data, entry.priority);
        entries.push_back(entry);
    }
    // No two entries share an order value, so the result is fully determined although std::sort is
    // not stable.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.priority != b.priority ? a.priority > b.priority : a.order > b.order;
    });
    std::vector<std::string> expected;
    for (const auto& entry : entries) expected.push_back(entry.data);
    EXPECT_EQ(DrainMax(), expected);
}

// The name serves twice: as part of the expected error text and as the suffix of the test's name,
// so it must be a valid identifier part.
struct EmptyCase {
    const char* name;
    std::function<void(PriorityQueue<int>&)> call;
};

class EmptyPriorityQueue : public testing::TestWithParam<EmptyCase> {};

TEST_P(EmptyPriorityQueue, RefusesWithANamedArgumentError) {
    PriorityQueue<int> queue;
    // Adds and removes one entry, so the call meets a queue that has been used and emptied, not a
    // new one.
    queue.Enqueue(1, 1);
    queue.DequeueMax();
    try {
        GetParam().call(queue);
        FAIL() << "no error";
    } catch (const engine::ArgumentError& e) {
        EXPECT_EQ(std::string(e.what()),
                  std::string("PriorityQueue is empty: ") + GetParam().name + " needs at least one entry");
    }
    // A refused call must leave the count at 0 and not drive it below.
    EXPECT_EQ(queue.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Operations, EmptyPriorityQueue,
                         testing::Values(EmptyCase{"PeekMax", [](auto& q) { q.PeekMax(); }},
                                         EmptyCase{"PeekMin", [](auto& q) { q.PeekMin(); }},
                                         EmptyCase{"DequeueMax", [](auto& q) { q.DequeueMax(); }},
                                         EmptyCase{"DequeueMin", [](auto& q) { q.DequeueMin(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
