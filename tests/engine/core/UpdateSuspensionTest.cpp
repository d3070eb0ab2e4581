#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneManager.hpp"

namespace engine {
namespace {

// Writes its label at every Update; can leave the pass after an Update, and wake another from its own.
class Sleeper : public Component {
public:
    std::vector<std::string>* journal = nullptr;
    std::string label;
    bool sleepAfterUpdate = false;
    Sleeper* wakes = nullptr;
    int wakeCount = 1;
    Scene* unloadsAfterWaking = nullptr;

    void Update() override {
        journal->push_back(label);
        if (wakes)
            for (int i = 0; i < wakeCount; ++i) wakes->Wake();
        wakes = nullptr;
        if (unloadsAfterWaking) GetObject().Manager().UnloadScene(*std::exchange(unloadsAfterWaking, nullptr));
        if (sleepAfterUpdate) Sleep();
        sleepAfterUpdate = false;
    }
    void Sleep() { SuspendUpdate(); }
    void Wake() { ResumeUpdate(); }
};

class UpdateSuspensionTest : public ::testing::Test {
protected:
    std::vector<std::string> journal;
    SceneManager manager;
    Scene& scene = manager.CreateScene("Test");

    Sleeper& Add(const std::string& label) {
        auto& sleeper = scene.CreateObject(label).AddComponent<Sleeper>();
        sleeper.journal = &journal;
        sleeper.label = label;
        return sleeper;
    }

    // The labels updated in one frame.
    std::vector<std::string> Frame() {
        journal.clear();
        manager.RunStartAndUpdate();
        manager.EndOfFrame();
        return journal;
    }
};

using Labels = std::vector<std::string>;

TEST_F(UpdateSuspensionTest, ASuspendedComponentMissesTheUpdatesAndResumesInItsPlace) {
    Add("a");
    Sleeper& b = Add("b");
    Add("c");
    EXPECT_EQ(Frame(), (Labels{"a", "b", "c"}));

    b.sleepAfterUpdate = true;
    EXPECT_EQ(Frame(), (Labels{"a", "b", "c"})) << "suspended after its own update";
    EXPECT_EQ(Frame(), (Labels{"a", "c"}));
    EXPECT_EQ(Frame(), (Labels{"a", "c"}));

    b.Wake();
    EXPECT_EQ(Frame(), (Labels{"a", "b", "c"})) << "back between a and c, where it was made";
    b.Wake();
    EXPECT_EQ(Frame(), (Labels{"a", "b", "c"})) << "waking one that is awake changes nothing";
}

// Woken during the pass, a component is updated this frame if the pass has yet to reach it, as it
// would have been had it stayed in the pass, and from the next frame on if the pass is past it.
struct WakeInThePass {
    const char* name;
    bool wakerFirst;
    Labels wakingFrame;
};

class WakeInThePassTest : public UpdateSuspensionTest, public ::testing::WithParamInterface<WakeInThePass> {};

TEST_P(WakeInThePassTest, TheWokenIsUpdatedWhenThePassReachesItsPlace) {
    const WakeInThePass& c = GetParam();
    Sleeper* waker = c.wakerFirst ? &Add("waker") : nullptr;
    Sleeper& sleeper = Add("sleeper");
    Add("other");
    if (!waker) waker = &Add("waker");
    sleeper.sleepAfterUpdate = true;
    Frame();
    const Labels asleep = Frame();
    EXPECT_EQ(std::count(asleep.begin(), asleep.end(), "sleeper"), 0);

    waker->wakes = &sleeper;
    waker->wakeCount = 2;  // twice: still one update a frame
    EXPECT_EQ(Frame(), c.wakingFrame);
    const Labels after = Frame();
    EXPECT_EQ(std::count(after.begin(), after.end(), "sleeper"), 1);
    EXPECT_EQ(after, (c.wakerFirst ? Labels{"waker", "sleeper", "other"} : Labels{"sleeper", "other", "waker"}));
}

INSTANTIATE_TEST_SUITE_P(WakerBeforeOrAfter, WakeInThePassTest,
                         ::testing::Values(WakeInThePass{"WokenAheadOfThePass", true, {"waker", "sleeper", "other"}},
                                           WakeInThePass{"WokenBehindThePass", false, {"other", "waker"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateSuspensionTest, SuspendedAndWokenBeforeThePassDropsItIsUpdatedOnceAFrame) {
    Sleeper& first = Add("first");
    Sleeper& second = Add("second");
    // Suspended in its own update and woken later in the same pass: it never left the list.
    second.sleepAfterUpdate = true;
    Sleeper& waker = Add("waker");
    waker.wakes = &second;
    EXPECT_EQ(Frame(), (Labels{"first", "second", "waker"}));
    EXPECT_EQ(Frame(), (Labels{"first", "second", "waker"}));

    // Suspended and woken between frames.
    first.Sleep();
    first.Wake();
    EXPECT_EQ(Frame(), (Labels{"first", "second", "waker"}));
}

TEST_F(UpdateSuspensionTest, SuspensionOutlastsTheRebuildOfThePassesAndWakesInOrder) {
    Add("a");
    Sleeper& b = Add("b");
    Sleeper& doomed = Add("doomed");
    Add("c");
    b.sleepAfterUpdate = true;
    Frame();
    EXPECT_EQ(Frame(), (Labels{"a", "doomed", "c"}));

    // A destroy renumbers the components and rebuilds the passes' lists at the end of the frame.
    manager.Destroy(doomed.GetObject());
    EXPECT_EQ(Frame(), (Labels{"a", "doomed", "c"}));
    EXPECT_EQ(Frame(), (Labels{"a", "c"}));
    Add("d");
    EXPECT_EQ(Frame(), (Labels{"a", "c", "d"}));

    b.Wake();
    EXPECT_EQ(Frame(), (Labels{"a", "b", "c", "d"}));
}

TEST_F(UpdateSuspensionTest, WokenBehindAWalkThatAnUnloadRebuildsItIsListedOnce) {
    Sleeper& sleeper = Add("sleeper");
    Add("other");
    Sleeper& waker = Add("waker");
    Scene& level = manager.CreateScene("Level");
    level.CreateObject("Doomed").AddComponent<Sleeper>().journal = &journal;
    sleeper.sleepAfterUpdate = true;
    Frame();
    Frame();

    // The unload rebuilds the pass lists while the pass walks them, after the wake behind it.
    waker.wakes = &sleeper;
    waker.unloadsAfterWaking = &level;
    Frame();
    const Labels after = Frame();
    EXPECT_EQ(std::count(after.begin(), after.end(), "sleeper"), 1);
    EXPECT_EQ(Frame(), (Labels{"sleeper", "other", "waker"}));
}

TEST_F(UpdateSuspensionTest, SuspendedBeforeItsFirstFrameItStartsButWaitsForTheWake) {
    Add("a");
    Sleeper& early = Add("early");
    early.Sleep();
    EXPECT_EQ(Frame(), (Labels{"a"}));
    EXPECT_EQ(Frame(), (Labels{"a"}));
    early.Wake();
    EXPECT_EQ(Frame(), (Labels{"a", "early"}));
}

}  // namespace
}  // namespace engine
