// Button clicks: handlers in order, a disabled button ignoring clicks, and a failing handler contained.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Errors.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Button.hpp"

namespace {

// The members build on one another in declaration order: the scene needs the manager, the screen
// needs the scene, and the button is parented to the screen. That parenting yields the path
// VictoryScreen/NextButton expected in the error line.
class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }

    engine::SceneManager manager;
    engine::Scene& scene = manager.CreateScene("Hud");
    engine::SceneObject& screen = scene.CreateObject("VictoryScreen");
    engine::ui::Button& button =
        scene.CreateObject("NextButton", &screen.GetTransform()).AddComponent<engine::ui::Button>();
    std::vector<std::string> ran;
};

TEST_F(ButtonTest, AFailingHandlerEndsTheClickWithAnErrorLineNamingTheButtonAndTheButtonStaysLive) {
    // Captured by reference, so the same registered handler can fail on the first click and pass
    // on the second.
    bool fail = true;
    button.AddListener([this] { ran.push_back("first"); });
    button.AddListener([&fail] {
        if (fail) throw engine::IndexOutOfRangeError("Level index 9 is outside the 6 level scenes.");
    });
    button.AddListener([this] { ran.push_back("third"); });

    engine::LogCapture log;
    EXPECT_NO_THROW(button.Click());
    // The missing "third" shows that a throw ends the walk over the handlers instead of skipping
    // just the one that failed.
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    ASSERT_EQ(log.CountErrors(), 1);
    EXPECT_TRUE(
        log.Contains("Exception in Button.Click on 'VictoryScreen/NextButton': Level index 9 is outside "
                     "the 6 level scenes."));

    fail = false;
    button.Click();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "first", "third"}));
    EXPECT_EQ(log.CountErrors(), 1);
}

TEST_F(ButtonTest, AClickByNameReachesTheButtonUnderTheObjectAndADisabledButtonIgnoresIt) {
    button.AddListener([this] { ran.push_back("clicked"); });
    EXPECT_TRUE(engine::ui::ClickButtonUnder(manager, "VictoryScreen"));
    button.SetEnabled(false);
    // Still true although no handler runs: the result does not tell whether the click had an
    // effect, so the list of runs is checked too.
    EXPECT_TRUE(engine::ui::ClickButtonUnder(manager, "VictoryScreen"));
    EXPECT_EQ(ran, (std::vector<std::string>{"clicked"}));
}

}  // namespace
