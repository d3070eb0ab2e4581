/*
 * Tests the pool that hands out handles for stored objects, with strings standing in for meshes.
 * The tests add, remove and look up, and hold the pool to two promises: a handle keeps naming its
 * own object, and a removed or unknown one throws.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Errors.hpp"
#include "engine/render/HandlePool.hpp"

namespace engine::render {
namespace {

using Pool = HandlePool<MeshHandle, std::string>;

TEST(HandlePool, RemovingFromTheMiddleKeepsEveryOtherHandleOnItsObject) {
    Pool pool("thing");
    const MeshHandle a = pool.Add("a");
    const MeshHandle b = pool.Add("b");
    const MeshHandle c = pool.Add("c");
    pool.Remove(a);
    EXPECT_EQ(pool.Get(b), "b");
    EXPECT_EQ(pool.Get(c), "c");
    EXPECT_EQ(pool.Size(), 2u);
    ASSERT_EQ(pool.Handles().size(), pool.Objects().size());
    // Handles and Objects run in parallel: entry i of one names entry i of the other, also after a
    // removal.
    for (std::size_t i = 0; i < pool.Objects().size(); ++i) {
        EXPECT_EQ(pool.Get(pool.Handles()[i]), pool.Objects()[i]);
    }
    pool.Remove(c);
    pool.Remove(b);
    EXPECT_EQ(pool.Size(), 0u);
}

TEST(HandlePool, NeverReusesAHandle) {
    Pool pool("thing");
    const MeshHandle first = pool.Add("first");
    pool.Remove(first);
    // Added right after the removal, when reuse would be most likely. A stale handle must not
    // reach this new object.
    const MeshHandle second = pool.Add("second");
    EXPECT_NE(first, second);
    EXPECT_FALSE(pool.Contains(first));
    EXPECT_THROW(pool.Get(first), MissingReferenceError);
}

TEST(HandlePool, ErrorsNameTheKindOfObject) {
    Pool pool("point light");
    try {
        pool.Get(MeshHandle{});
        FAIL() << "an empty handle was accepted";
    } catch (const MissingReferenceError& error) {
        EXPECT_NE(std::string(error.what()).find("empty point light"), std::string::npos) << error.what();
    }
    try {
        // The pool is empty, so 7 was never handed out. The message must carry both the pool's
        // name and the number.
        pool.Remove(MeshHandle{7});
        FAIL() << "an unknown handle was accepted";
    } catch (const MissingReferenceError& error) {
        EXPECT_NE(std::string(error.what()).find("point light 7"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace engine::render
