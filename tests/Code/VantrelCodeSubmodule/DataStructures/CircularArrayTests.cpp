/*
 * Checks a cursor that hands out the elements of a shared vector in a ring, one per GetNext call.
 * The constructor refuses a null or empty vector, but the caller keeps access to the array and may
 * change or shrink it later, so the cases also cover reads after such changes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Code/VantrelCodeSubmodule/DataStructures/CircularArray.hpp"
#include "engine/core/Errors.hpp"

using Code::VantrelCodeSubmodule::DataStructures::CircularArray;

namespace {

using Strings = std::vector<std::string>;

TEST(CircularArray, CyclesFromTheFirstElement) {
    CircularArray<std::string> cursor(std::make_shared<Strings>(Strings{"p", "q", "r"}));
    Strings seen;
    // Seven reads of three elements make two full rounds and one more read, so the last value is p
    // again.
    for (int i = 0; i < 7; ++i) seen.push_back(cursor.GetNext());
    EXPECT_EQ(seen, (Strings{"p", "q", "r", "p", "q", "r", "p"}));
}

TEST(CircularArray, SingleElementEveryTime) {
    CircularArray<int> cursor(std::make_shared<std::vector<int>>(std::vector<int>{9}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(cursor.GetNext(), 9);
}

TEST(CircularArray, RefusesNullOrEmptyArrays) {
    for (auto array : {std::shared_ptr<Strings>(), std::make_shared<Strings>()}) {
        try {
            CircularArray<std::string> cursor(array);
            // FAIL returns from the test, so if the null array is accepted the empty one is not
            // tried.
            FAIL() << "accepted " << (array ? "an empty" : "a null") << " array";
        } catch (const engine::ArgumentError& e) {
            EXPECT_STREQ(e.what(), "Empty or null array for CircularArray is not allowed");
        }
    }
}

TEST(CircularArray, SharesTheCallersArray) {
    auto array = std::make_shared<Strings>(Strings{"p", "q"});
    CircularArray<std::string> cursor(array);
    EXPECT_EQ(cursor.GetNext(), "p");
    (*array)[1] = "changed";
    EXPECT_EQ(cursor.GetNext(), "changed");
}

TEST(CircularArray, WrapsWhenTheSharedArrayShrinksUnderTheCursor) {
    auto array = std::make_shared<Strings>(Strings{"p", "q", "r"});
    CircularArray<std::string> cursor(array);
    cursor.GetNext();
    cursor.GetNext();
    cursor.GetNext();
    array->resize(1);
    EXPECT_EQ(cursor.GetNext(), "p");
    array->clear();
    // An array emptied after construction is caught at the read, with a different error type from
    // the constructor's.
    EXPECT_THROW(cursor.GetNext(), engine::IndexOutOfRangeError);
}

}  // namespace
