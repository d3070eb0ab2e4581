/*
 * Checks that the logging and drawing helpers produce no output and that the sequence printer
 * passes its argument through untouched. A LogCapture stands ready before the helpers are called,
 * and the decorators must return empty strings whatever type they are given.
 */
#include <gtest/gtest.h>

#include <ranges>
#include <string>
#include <vector>

#include "Code/VantrelCodeSubmodule/DebugTools/EnumerableExtensions.hpp"
#include "Code/VantrelCodeSubmodule/DebugTools/Tools.hpp"
#include "Code/VantrelCodeSubmodule/DebugTools/VantrelLogger/Logger.hpp"
#include "engine/core/Log.hpp"

using Code::VantrelCodeSubmodule::DebugTools::EnumerableExtensions;
using Code::VantrelCodeSubmodule::DebugTools::Tools;
using Code::VantrelCodeSubmodule::DebugTools::VantrelLogger::Logger;
using Code::VantrelCodeSubmodule::DebugTools::VantrelLogger::LogType;

namespace {

TEST(Logger, WritesNothingAndDecoratesToEmpty) {
    engine::LogCapture capture;
    const int context = 0;
    Logger::Mark();
    Logger::Separator();
    Logger::Log("message");
    Logger::LogWarning(std::string("warning"), &context);
    Logger::LogError(42, &context);
    Tools::DrawPlane({0, 0, 0}, {0, 1, 0});
    EXPECT_TRUE(capture.Lines().empty());

    EXPECT_EQ(Logger::Bold("text"), "");
    EXPECT_EQ(Logger::Cursive(std::string("text")), "");
    EXPECT_EQ(Logger::Colored(3.5f, {1, 0, 0, 1}), "");
    EXPECT_EQ(Logger::AddTime("text"), "");
    EXPECT_EQ(Logger::AddFrameCount(7), "");
}

// Pins the numeric values, so reordering the enumerators fails here.
TEST(LogType, HasFixedValues) {
    EXPECT_EQ(static_cast<int>(LogType::Message), 0);
    EXPECT_EQ(static_cast<int>(LogType::Warning), 1);
    EXPECT_EQ(static_cast<int>(LogType::Error), 2);
}

TEST(EnumerableExtensions, ReturnsTheSameSequenceUnwalked) {
    int walked = 0;
    const std::vector<int> numbers{1, 2, 3};
    // The transform view runs its lambda when an element is read, so walked counts the reads, and
    // 0 means that Print did not go through the sequence.
    auto lazy = numbers | std::views::transform([&walked](int n) {
                    ++walked;
                    return n * 2;
                });
    auto& printed = EnumerableExtensions::Print(lazy);
    // Equal addresses show that an lvalue comes back by reference, not as a copy.
    EXPECT_EQ(&printed, &lazy);
    EXPECT_EQ(walked, 0);
}

TEST(EnumerableExtensions, TemporaryComesBackWithItsItems) {
    // The result is stored by value, so it stays valid after the temporary vector ends with this
    // statement.
    const auto printed = EnumerableExtensions::Print(std::vector<std::string>{"a", "b"});
    EXPECT_EQ(printed, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
