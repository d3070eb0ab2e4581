/*
 * Checks that named functions answer queries with strings: a later function under the same name
 * replaces the earlier one, runs afresh for each query, and may throw without the exception
 * reaching the caller.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/platform/PageQueries.hpp"

namespace engine::platform {
namespace {

// The queries are process-wide: each case names its own and hides it again.
class PageQueriesTest : public ::testing::Test {
protected:
    // Runs even when the test has already hidden the name, so hiding it twice must do no harm.
    void TearDown() override { HideFromPage(Name); }
    static constexpr const char* Name = "page-queries-test";
};

TEST_F(PageQueriesTest, AnswersWithTheLatestExposedFunctionUntilHidden) {
    EXPECT_EQ(AnswerPageQuery(Name), "");
    int frame = 1;
    ExposeToPage(Name, [&] { return "frame " + std::to_string(frame); });
    EXPECT_EQ(AnswerPageQuery(Name), "frame 1");
    frame = 2;
    EXPECT_EQ(AnswerPageQuery(Name), "frame 2") << "asked afresh each time, not cached";

    ExposeToPage(Name, [] { return std::string("replaced"); });
    EXPECT_EQ(AnswerPageQuery(Name), "replaced");
    HideFromPage(Name);
    EXPECT_EQ(AnswerPageQuery(Name), "");
}

TEST_F(PageQueriesTest, AnAnswerThatThrowsGivesTheReasonInstead) {
    // The return type must be spelled out, since a body that just throws would deduce void.
    ExposeToPage(Name, []() -> std::string { throw std::runtime_error("no level loaded"); });
    EXPECT_EQ(AnswerPageQuery(Name), "error: no level loaded");
}

}  // namespace
}  // namespace engine::platform
