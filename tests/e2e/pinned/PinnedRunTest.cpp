// Whole runs of a fixed test level folder compared with recordings made from the same data: the
// autoplay table, and the trace of every frame of an autoplay run and of a scripted level that ends
// in a defeat after two shells. Engine work that must not change what the game does (how physics
// pairs, poses and queries are kept, how transforms are dirtied) is held to these.
//
// Each trace line is kept as a digest (64-bit FNV-1a of the line's bytes), so a recording stays small
// while any changed byte of any frame shows. To record again after a deliberate change of behaviour,
// run the suite with BARRAGE_RECORD_PINNED=1 and commit the files it writes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/BarrageRun.hpp"
#include "support/TestGame.hpp"

namespace barrage::testing {
namespace {

const std::filesystem::path Level = std::filesystem::path(TEST_DATA_DIR) / "data/levels/pinned";

std::string Digest(const std::string& line) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char byte : line) hash = (hash ^ byte) * 1099511628211ull;
    std::ostringstream text;
    text << std::hex << hash;
    return text.str();
}

// One line per frame: the frame number, the shown screens and the digest of the whole trace line.
std::vector<std::string> Fingerprint(const std::filesystem::path& trace) {
    std::vector<std::string> lines;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        const auto frame = nlohmann::json::parse(line);
        lines.push_back(std::to_string(frame["frame"].get<int>()) + " " + frame["screens"].dump() + " " + Digest(line));
    }
    return lines;
}

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

bool Recording() {
    const char* flag = std::getenv("BARRAGE_RECORD_PINNED");
    return flag && std::string(flag) == "1";
}

// Compares `actual` with the recording `name` (or writes it when recording), naming the first frame
// that differs.
void ExpectRecorded(const std::vector<std::string>& actual, const std::string& name) {
    const auto file = Level / "expected" / name;
    if (Recording()) {
        WriteFile(file, Joined(actual));
        GTEST_SKIP() << "recorded " << file;
    }
    const auto expected = ReadLines(file);
    ASSERT_FALSE(expected.empty()) << "no recording at " << file;
    for (std::size_t i = 0; i < std::min(expected.size(), actual.size()); ++i)
        ASSERT_EQ(actual[i], expected[i]) << name << ": line " << i + 1 << " differs from the recording";
    EXPECT_EQ(actual.size(), expected.size()) << name << ": the run has a different number of lines";
}

class PinnedRunTest : public ::testing::Test {
protected:
    TempFolder folder{"pinned"};

    RunResult Run(std::vector<std::string> arguments) {
        arguments.insert(arguments.end(), {"--headless", "--assets", Level.string(), "--data-dir",
                                           (folder.Path() / "data").string(), "--trace", Trace().string()});
        return RunBarrage(arguments);
    }
    std::filesystem::path Trace() const { return folder.Path() / "trace.jsonl"; }
};

TEST_F(PinnedRunTest, AutoplayTableAndTraceMatchTheRecording) {
    const RunResult run = Run({"--autoplay"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::istringstream table(run.output);
    std::vector<std::string> rows;
    for (std::string row; std::getline(table, row);) rows.push_back(row);
    ExpectRecorded(rows, "autoplay-table.txt");
    ExpectRecorded(Fingerprint(Trace()), "autoplay-trace.txt");
}

TEST_F(PinnedRunTest, ScriptedDefeatTraceMatchesTheRecording) {
    const RunResult run = Run({"--scene", "Breach", "--input", (Level / "input/breach.json").string()});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto fingerprint = Fingerprint(Trace());
    ASSERT_FALSE(fingerprint.empty());
    EXPECT_NE(fingerprint.back().find("DefeatScreen"), std::string::npos) << "the script no longer ends in a defeat";
    ExpectRecorded(fingerprint, "breach-trace.txt");
}

}  // namespace
}  // namespace barrage::testing
