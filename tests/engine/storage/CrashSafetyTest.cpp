// Progress must survive the process dying at any moment: a child saves a counter over and over and is
// killed with SIGKILL at seeded moments; after every kill the file must read back, without an error, as
// the last save the child finished or the one it had under way.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "engine/storage/SafeFile.hpp"
#include "tests/support/TempFolder.hpp"

namespace fs = std::filesystem;
using engine::storage::IsTemporaryOf;
using engine::storage::KeyValueStore;

namespace {

constexpr int Kills = 300;
constexpr std::uint32_t Seed = 20240611;

// The three keys the level service stores, each derived from one counter, so a file that mixed two
// saves would show it even if its checksum happened to match.
void StoreCounter(KeyValueStore& store, std::int32_t counter) {
    store.SetInt("LevelIndexToLoad", counter);
    store.SetInt("LastStartedLevel", -counter);
    store.SetInt("TotalLevelsPlayed", counter * 3 + 1);
}

// A child process that continues from the stored counter and saves it, one up each time, for ever,
// reporting each finished save through a pipe. Killed and reaped at the latest when the object goes,
// so a failed check never leaves it running.
class Saver {
public:
    explicit Saver(const fs::path& file) {
        int ends[2];
        if (::pipe(ends) != 0) return;
        _pid = ::fork();
        if (_pid == 0) {
            ::close(ends[0]);
            SaveForever(file, ends[1]);
        }
        ::close(ends[1]);
        _reports = ends[0];
    }
    ~Saver() {
        if (_pid > 0) Kill();
        if (_reports >= 0) ::close(_reports);
    }
    Saver(const Saver&) = delete;
    Saver& operator=(const Saver&) = delete;

    bool Started() const { return _pid > 0; }
    /// The counter of the next finished save; false when the child is gone.
    bool NextReport(std::int32_t& counter) {
        for (;;) {
            const ssize_t got = ::read(_reports, &counter, sizeof counter);
            if (got == sizeof counter) return true;
            if (got < 0 && errno == EINTR) continue;
            return false;
        }
    }
    /// Sends SIGKILL and reaps the child; returns its wait status.
    int Kill() {
        ::kill(_pid, SIGKILL);
        int status = 0;
        while (::waitpid(_pid, &status, 0) < 0 && errno == EINTR) {
        }
        _pid = -1;
        return status;
    }

private:
    [[noreturn]] static void SaveForever(const fs::path& file, int report) {
        KeyValueStore store(file);
        for (std::int32_t counter = store.GetInt("LevelIndexToLoad");;) {
            StoreCounter(store, ++counter);
            if (!store.Save()) ::_exit(2);
            if (::write(report, &counter, sizeof counter) != sizeof counter) ::_exit(3);
        }
    }

    pid_t _pid = -1;
    int _reports = -1;
};

// A fresh folder with an empty log capture.
class CrashSafetyTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        scratch = std::make_unique<barrage::testing::TempFolder>("crash-safety");
        folder = scratch->Path();
        file = folder / "progress.json";
    }
    void TearDown() override {
        scratch.reset();
        engine::Log::SetConsoleEnabled(true);
    }

    // Files in the folder other than the store and its temporary: a set-aside copy means a bad file.
    std::vector<std::string> StrayFiles() const {
        std::vector<std::string> stray;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name != "progress.json" && name != "progress.json.lock" && !IsTemporaryOf(file, entry.path()))
                stray.push_back(name);
        }
        return stray;
    }

    bool HasTemporary() const {
        for (const auto& entry : fs::directory_iterator(folder))
            if (IsTemporaryOf(file, entry.path())) return true;
        return false;
    }

    std::unique_ptr<barrage::testing::TempFolder> scratch;
    fs::path folder;
    fs::path file;
};

TEST_F(CrashSafetyTest, KilledSaverLeavesTheLastOrTheNextValuesNeverATornFile) {
    std::mt19937 random(Seed);
    std::uniform_int_distribution<int> savesBeforeKill(0, 6);
    std::uniform_int_distribution<int> spinBeforeKill(0, 200000);
    std::int32_t stored = 0;     // what the file held before this child started
    int killedBeforeRename = 0;  // a temporary was left: the kill came while a save was being written
    int killedBeforeReport = 0;  // the file was replaced but the child died before telling

    for (int round = 0; round < Kills; ++round) {
        Saver saver(file);
        ASSERT_TRUE(saver.Started());

        // The moment of the kill: after a seeded number of finished saves, then a seeded amount of busy
        // work, so the signal lands anywhere in a save (the write, the sync, the rename), or in the load.
        std::int32_t finished = stored;
        const int waitFor = savesBeforeKill(random);
        for (int i = 0; i < waitFor; ++i) ASSERT_TRUE(saver.NextReport(finished)) << "round " << round;
        volatile int spin = 0;
        for (int i = spinBeforeKill(random); i > 0; --i) spin = spin + 1;
        const int status = saver.Kill();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "round " << round << ": the saver stopped by itself (status " << status << ")";
        // Saves that finished between the last report read and the kill.
        for (std::int32_t later; saver.NextReport(later);) finished = later;
        if (HasTemporary()) ++killedBeforeRename;

        engine::LogCapture capture;
        const KeyValueStore reloaded(file);
        ASSERT_TRUE(capture.Lines().empty()) << "round " << round << ": " << capture.Lines().front().text;
        ASSERT_TRUE(StrayFiles().empty()) << "round " << round << ": " << StrayFiles().front();
        const std::int32_t counter = reloaded.GetInt("LevelIndexToLoad");
        ASSERT_TRUE(counter == finished || counter == finished + 1)
            << "round " << round << ": the file holds " << counter << ", the last finished save was " << finished;
        ASSERT_EQ(reloaded.GetInt("LastStartedLevel"), -counter) << "round " << round;
        ASSERT_EQ(reloaded.GetInt("TotalLevelsPlayed"), counter * 3 + 1) << "round " << round;
        if (counter == finished + 1) ++killedBeforeReport;
        stored = counter;
    }
    // Progress was made across the kills, so the children really were saving when they died.
    EXPECT_GT(stored, Kills);
    RecordProperty("kills", Kills);
    RecordProperty("final_counter", stored);
    RecordProperty("killed_before_rename", killedBeforeRename);
    RecordProperty("killed_after_rename_before_report", killedBeforeReport);
}

// Two sessions on one data folder: both save in a loop while this process reads the file between
// their saves. Every read must find a whole file whose three keys agree, and no save may fail (a saver
// that fails exits instead of waiting for its kill).
TEST_F(CrashSafetyTest, TwoSessionsSavingAtOnceNeverLeaveATornOrEmptyFile) {
    constexpr int Rounds = 400;
    constexpr int ReadsPerRound = 25;
    Saver first(file);
    Saver second(file);
    ASSERT_TRUE(first.Started() && second.Started());
    int reads = 0;
    for (int round = 0; round < Rounds; ++round) {
        std::int32_t reported = 0;
        ASSERT_TRUE(first.NextReport(reported)) << "round " << round << ": the first saver stopped";
        ASSERT_TRUE(second.NextReport(reported)) << "round " << round << ": the second saver stopped";
        for (int i = 0; i < ReadsPerRound; ++i, ++reads) {
            const auto read = engine::storage::ReadWholeFile(file, KeyValueStore::MaxFileBytes);
            ASSERT_EQ(read.status, engine::storage::FileRead::Status::Read) << "read " << reads << ": " << read.error;
            const auto decoded = engine::storage::DecodeKeyValues(read.contents);
            ASSERT_TRUE(decoded.values) << "read " << reads << ": " << decoded.error;
            const std::int32_t counter = decoded.values->at("LevelIndexToLoad");
            ASSERT_EQ(decoded.values->at("LastStartedLevel"), -counter) << "read " << reads;
            ASSERT_EQ(decoded.values->at("TotalLevelsPlayed"), counter * 3 + 1) << "read " << reads;
        }
    }
    for (Saver* saver : {&first, &second}) {
        const int status = saver->Kill();
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "a saver stopped by itself: " << status;
    }
    EXPECT_TRUE(StrayFiles().empty()) << StrayFiles().front();
    RecordProperty("reads", reads);
}

}  // namespace
