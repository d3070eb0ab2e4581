// Where the progress goes without --data-dir: the XDG rules, and a refusal rather than the working
// folder when the environment names no home.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "app/CliOptions.hpp"

namespace barrage::app {
namespace {

// Sets (or unsets, for nullopt) one environment variable for the length of a scope.
class EnvironmentValue {
public:
    // The old value is copied into a string before the change, because the pointer from getenv may
    // no longer be valid after setenv or unsetenv.
    EnvironmentValue(const char* name, const std::optional<std::string>& value) : _name(name) {
        if (const char* before = std::getenv(name)) _before = before;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~EnvironmentValue() {
        // A variable that was unset before is unset again rather than set to "", since the cases
        // below treat the two as different inputs.
        if (_before)
            ::setenv(_name, _before->c_str(), 1);
        else
            ::unsetenv(_name);
    }
    // A copy would restore the variable a second time, possibly over a later guard's value.
    EnvironmentValue(const EnvironmentValue&) = delete;
    EnvironmentValue& operator=(const EnvironmentValue&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the guard; the test passes string
    // literals.
    const char* _name;
    std::optional<std::string> _before;
};

struct FolderCase {
    const char* name;
    // nullopt unsets the variable, while "" sets it to an empty value.
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    /// Empty: refused.
    std::string folder;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const FolderCase& c, std::ostream* out) {
    *out << c.name;
}

class DefaultDataFolderTest : public testing::TestWithParam<FolderCase> {};

TEST_P(DefaultDataFolderTest, FollowsTheXdgRulesAndNeverFallsBackToTheWorkingFolder) {
    // Both variables are set or unset in every case, so nothing from the machine's own environment
    // reaches the result. The guards must be named: a temporary would restore the variable before
    // DefaultDataFolder runs.
    const EnvironmentValue xdg("XDG_DATA_HOME", GetParam().xdgDataHome);
    const EnvironmentValue home("HOME", GetParam().home);
    if (GetParam().folder.empty()) {
        EXPECT_THROW(DefaultDataFolder(), std::invalid_argument);
    } else {
        EXPECT_EQ(DefaultDataFolder(), GetParam().folder);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Environments, DefaultDataFolderTest,
    testing::Values(FolderCase{"AbsoluteXdgDataHome", "/data/xdg", "/home/p", "/data/xdg/barrage"},
                    FolderCase{"RelativeXdgDataHomeIsIgnored", "rel/xdg", "/home/p", "/home/p/.local/share/barrage"},
                    FolderCase{"EmptyXdgDataHomeIsIgnored", "", "/home/p", "/home/p/.local/share/barrage"},
                    FolderCase{"OnlyHome", std::nullopt, "/home/p", "/home/p/.local/share/barrage"},
                    FolderCase{"NeitherIsRefused", std::nullopt, std::nullopt, ""},
                    FolderCase{"OnlyARelativeXdgDataHomeIsRefused", "rel/xdg", std::nullopt, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace barrage::app
