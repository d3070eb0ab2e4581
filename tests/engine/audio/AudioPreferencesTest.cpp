// The sound settings in the progress store: defaults, a round trip through the file, bad stored values,
// and the store's other values left as they were.
#include <gtest/gtest.h>

#include "engine/audio/AudioPreferences.hpp"
#include "engine/audio/Mixer.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "support/TestGame.hpp"

namespace engine::audio {
namespace {

class AudioPreferencesTest : public ::testing::Test {
protected:
    // Keeps the log messages these tests provoke out of the test output.
    AudioPreferencesTest() { Log::SetConsoleEnabled(false); }
    barrage::testing::TempFolder folder{"prefs"};
    // Members are initialised in declaration order, so the folder must stay declared above this
    // path.
    std::filesystem::path file = folder.Path() / "progress.json";
};

TEST_F(AudioPreferencesTest, AStoreWithoutThemMeansSoundOnAtFullVolume) {
    storage::KeyValueStore store(file);
    Mixer mixer;
    // The mixer is first moved away from the expected values, so the test fails if Load merely
    // leaves it alone when the keys are absent.
    mixer.SetMuted(true);
    mixer.SetVolume(0.2f);
    AudioPreferences::Load(mixer, store);
    EXPECT_FALSE(mixer.Muted());
    EXPECT_FLOAT_EQ(mixer.Volume(), 1.0f);
}

TEST_F(AudioPreferencesTest, SavedSettingsComeBackOnTheNextLaunchAndLeaveTheOtherValuesAlone) {
    {
        // The inner block ends the first store's life, so the values checked below must have come
        // from the file.
        storage::KeyValueStore store(file);
        store.SetInt("LevelIndexToLoad", 3);
        store.SetInt("LastStartedLevel", 2);
        store.SetInt("TotalLevelsPlayed", 9);
        ASSERT_TRUE(store.Save());
        Mixer mixer;
        mixer.SetMuted(true);
        mixer.SetVolume(0.7f);
        // No store.Save() follows, so this call has to write the file itself.
        ASSERT_TRUE(AudioPreferences::Save(mixer, store));
    }
    storage::KeyValueStore reopened(file);
    Mixer mixer;
    AudioPreferences::Load(mixer, reopened);
    EXPECT_TRUE(mixer.Muted());
    EXPECT_FLOAT_EQ(mixer.Volume(), 0.7f);
    EXPECT_EQ(reopened.GetInt("LevelIndexToLoad"), 3);
    EXPECT_EQ(reopened.GetInt("LastStartedLevel"), 2);
    EXPECT_EQ(reopened.GetInt("TotalLevelsPlayed"), 9);
}

TEST_F(AudioPreferencesTest, OutOfRangeStoredValuesAreClampedAndSaid) {
    // Volume is stored as a whole percentage and muted as 0 or 1. For example 250 is limited to
    // 100 and gives 1.0, -40 gives 0.0, and 55 is kept as 0.55. A muted value of 7 counts as 1 and
    // -1 as 0.
    const struct {
        int muted, volume;
        bool mutedKept;
        float volumeKept;
    } cases[] = {{7, 250, true, 1.0f}, {-1, -40, false, 0.0f}, {1, 55, true, 0.55f}};
    for (const auto& c : cases) {
        storage::KeyValueStore store(file);
        store.SetInt(AudioPreferences::MutedKey, c.muted);
        store.SetInt(AudioPreferences::VolumeKey, c.volume);
        Mixer mixer;
        // Created anew for each case, just before Load, so messages from an earlier case cannot
        // satisfy the check.
        LogCapture log;
        AudioPreferences::Load(mixer, store);
        EXPECT_EQ(mixer.Muted(), c.mutedKept) << c.muted;
        EXPECT_FLOAT_EQ(mixer.Volume(), c.volumeKept) << c.volume;
        const bool bad = c.muted < 0 || c.muted > 1 || c.volume < 0 || c.volume > 100;
        EXPECT_EQ(log.Contains("outside"), bad) << c.muted << ", " << c.volume;
        // A value out of range is reported, but not at error level.
        EXPECT_EQ(log.CountErrors(), 0);
    }
}

}  // namespace
}  // namespace engine::audio
