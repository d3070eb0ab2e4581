// The battle told back on the shipped first level: the onboarding hints, the ring's colour and the
// gauge through every shot rule, the barrel's kick, and the sound switch kept in the progress store.
#include <gtest/gtest.h>

#include "Code/Game/Feedback/BattleFeedback.hpp"
#include "Code/Game/Feedback/SoundToggle.hpp"
#include "engine/audio/AudioPreferences.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/scene/MeshRenderer.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "engine/ui/HudElements.hpp"
#include "support/TestGame.hpp"

namespace Code::Game::Feedback {
namespace {

// The colours the shipped levels give the feedback.
const glm::vec4 Armed{1.0f, 0.85f, 0.2f, 1.0f};
const glm::vec4 Reloading{0.32f, 0.35f, 0.4f, 1.0f};
const glm::vec4 HoldOver{0.3f, 0.04f, 0.04f, 1.0f};

// gtest builds a new fixture for each test, so every case starts from a freshly opened level whose
// first frame has already run. No test sees the shots or key presses of another.
class BattleFeedbackTest : public ::testing::Test {
protected:
    BattleFeedbackTest() {
        game.OpenScene("Scenes/Level01");
        game.Idle(1);
    }

    // A wrong path throws with the path in its message, so the test fails by name instead of
    // dereferencing a null object.
    engine::SceneObject& Find(const std::string& path) {
        engine::SceneObject* object = game.Scenes().FindByPath(path);
        if (!object) throw std::runtime_error("no " + path);
        return *object;
    }
    bool Shown(const std::string& path) { return Find(path).ActiveInHierarchy(); }
    std::string Label() { return Find("AimHUD/GaugeLabel").GetComponent<engine::ui::HudText>()->text; }
    float Sweep() { return Find("AimHUD/Gauge").GetComponent<engine::ui::HudRing>()->sweep; }
    glm::vec4 Ring() { return Find("Aim").GetComponent<engine::render::MeshRenderer>()->Color(); }
    float BarrelZ() { return Find("Artillery/Gun/Barrel").GetTransform().LocalPosition().z; }
    // One held frame and then a release with no drag. The same gesture starts the battle, arms the
    // gun or fires, depending on how many came before.
    void Tap() {
        game.Hold(1);
        game.Release();
    }

    barrage::testing::TestGame game;
};

TEST_F(BattleFeedbackTest, TheHintsLeadFromTheFirstTapToTheFirstShell) {
    EXPECT_TRUE(Shown("OpeningHint"));
    EXPECT_FALSE(Shown("AimingHint"));
    // Turning the gun, released while still moving, is not the tap.
    game.Hold(20, 0.5f);
    // The release and the mouse axis share one frame here, which is what separates this release
    // from a still tap.
    engine::InputFrame movingRelease;
    movingRelease.pointerReleased = true;
    movingRelease.mouseX = 0.5f;
    game.Run(1, movingRelease);
    EXPECT_TRUE(Shown("OpeningHint"));

    Tap();
    EXPECT_FALSE(Shown("OpeningHint"));
    EXPECT_TRUE(Shown("AimingHint"));
    Tap();  // the first hold fires nothing: the hint stays
    EXPECT_TRUE(Shown("AimingHint"));
    Tap();
    EXPECT_FALSE(Shown("AimingHint")) << "a shell flies";
    // 200 frames of 1/60 s are about 3.3 s, well past the 1.1 s reload, so a gun that is loaded
    // again must not bring a hint back.
    game.Idle(200);
    EXPECT_FALSE(Shown("OpeningHint"));
    EXPECT_FALSE(Shown("AimingHint"));
}

TEST_F(BattleFeedbackTest, RingAndGaugeShowAtEveryMomentWhetherALiftWouldFire) {
    Tap();
    EXPECT_EQ(Label(), "Hold, then lift to arm the gun");
    game.Hold(10, 0.2f);
    EXPECT_EQ(Label(), "The first hold only arms the gun - lift");
    EXPECT_EQ(Ring(), HoldOver);
    EXPECT_FLOAT_EQ(Sweep(), 1.0f);
    game.Release();
    EXPECT_EQ(Label(), "Ready");
    EXPECT_EQ(Ring(), Armed);

    // Armed while held: the colour and the arc drain with the hold clock (1.5 s in the shipped level).
    game.Hold(45);
    EXPECT_EQ(Label(), "Lift to fire");
    // 45 frames are 0.75 s, half of the 1.5 s hold, so half of the arc is left.
    EXPECT_NEAR(Sweep(), 0.5f, 0.02f);
    // The colour is blended by the same share: halfway, red is (1.0 + 0.3) / 2 = 0.65 and green is
    // (0.85 + 0.04) / 2 = 0.445.
    EXPECT_NEAR(Ring().x, (Armed.x + HoldOver.x) / 2.0f, 0.02f);
    EXPECT_NEAR(Ring().y, (Armed.y + HoldOver.y) / 2.0f, 0.02f);

    // Read before the shot, so the kick and the return are measured against the scene's own
    // resting place and not a fixed number.
    const float rest = BarrelZ();
    game.Release();  // fires
    EXPECT_EQ(Label(), "Reloading");
    EXPECT_EQ(Ring(), Reloading);
    // Kept from the frame of the shot: the arc starts near zero and fills as the reload runs, the
    // opposite of the draining hold.
    const float early = Sweep();
    game.Idle(3);  // the new shell kicks the barrel
    EXPECT_LT(BarrelZ(), rest - 0.3f) << "the barrel kicks back";
    game.Idle(30);  // half the 1.1 s reload
    // 3 + 30 frames are 0.55 s, half of the 1.1 s reload.
    EXPECT_NEAR(Sweep(), 0.5f, 0.05f);
    EXPECT_LT(early, 0.05f);
    EXPECT_FLOAT_EQ(BarrelZ(), rest) << "and comes back to rest";

    game.Hold(10);
    EXPECT_EQ(Label(), "Reloading") << "a lift now would fire nothing";
    game.Release();
    // With the 33 frames before, the 10 held and the release, this makes 84 frames or 1.4 s, so
    // the reload is over. The release itself came at about 0.73 s, too early to fire.
    game.Idle(40);
    EXPECT_EQ(Label(), "Ready");
    // 95 frames are about 1.58 s, just over the limit.
    game.Hold(95);  // past the 1.5 s hold
    EXPECT_EQ(Label(), "Held too long - lift and hold again");
    EXPECT_EQ(Ring(), HoldOver);
}

TEST_F(BattleFeedbackTest, TheSoundSwitchMutesByKeyAndButtonAndIsKeptBesideTheProgress) {
    engine::storage::KeyValueStore& store = game.Engine().Store();
    // Progress is saved first, so the checks below can tell whether saving the sound setting keeps
    // the keys already in the file.
    store.SetInt("LevelIndexToLoad", 2);
    store.SetInt("LastStartedLevel", 1);
    store.SetInt("TotalLevelsPlayed", 5);
    ASSERT_TRUE(store.Save());
    engine::ui::HudText& label = *Find("HUD/GameScreen/SoundButton").GetComponent<engine::ui::HudText>();
    EXPECT_EQ(label.text, "Sound 100% (M)");

    game.PressKey("M");
    EXPECT_TRUE(game.Engine().Audio().Muted());
    EXPECT_EQ(label.text, "Sound off (M)");
    {
        // A second store opened on the same file reads what was really written, not the values the
        // running game holds in memory.
        const engine::storage::KeyValueStore onDisk(store.File());
        EXPECT_EQ(onDisk.GetInt(engine::audio::AudioPreferences::MutedKey), 1);
        EXPECT_EQ(onDisk.GetInt("LevelIndexToLoad"), 2);
        EXPECT_EQ(onDisk.GetInt("LastStartedLevel"), 1);
        EXPECT_EQ(onDisk.GetInt("TotalLevelsPlayed"), 5);
    }
    // The button flips the same switch as the key, so it undoes the mute that M set.
    game.Click("HUD/GameScreen/SoundButton");
    EXPECT_FALSE(game.Engine().Audio().Muted());
    EXPECT_EQ(engine::storage::KeyValueStore(store.File()).GetInt(engine::audio::AudioPreferences::MutedKey), 0);

    // Each press takes off a tenth: 1.0 goes to 0.7 in three.
    for (int i = 0; i < 3; ++i) game.PressKey("-");
    EXPECT_FLOAT_EQ(game.Engine().Audio().Volume(), 0.7f);
    EXPECT_EQ(label.text, "Sound 70% (M)");
    // Five steps up from 0.7 would give 1.2, so this also shows the volume stopping at 1.0. It is
    // stored as a whole percentage, 100.
    for (int i = 0; i < 5; ++i) game.PressKey("=");
    EXPECT_FLOAT_EQ(game.Engine().Audio().Volume(), 1.0f);
    EXPECT_EQ(engine::storage::KeyValueStore(store.File()).GetInt(engine::audio::AudioPreferences::VolumeKey), 100);
}

}  // namespace
}  // namespace Code::Game::Feedback
