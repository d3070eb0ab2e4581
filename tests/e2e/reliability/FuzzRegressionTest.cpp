// Replays what the fuzzers keep: every input they found a crash with (fuzz/regressions/<harness>/) must
// now be refused cleanly, and every seed of their corpus (fuzz/corpus/<harness>/) must still be
// accepted, or refused when its name says so, so that the harnesses start from inputs that reach deep.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzTargets.hpp"
#include "support/TestGame.hpp"

namespace fs = std::filesystem;
using barrage::fuzz::Refusal;

namespace {

const fs::path FuzzFolder = fs::path(BARRAGE_SOURCE_DIR) / "fuzz";

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

using Target = std::function<Refusal(std::string_view)>;

// Runs the harness's target on every crash input it found; each must be refused, with a reason.
void ExpectRegressionsRefused(const std::string& harness, const Target& target) {
    const std::vector<fs::path> found = FilesIn(FuzzFolder / "regressions" / harness);
    if (found.empty()) GTEST_SKIP() << "the " << harness << " fuzzer has found nothing to replay";
    for (const fs::path& file : found) {
        SCOPED_TRACE(file.string());
        const Refusal refusal = target(ReadText(file));
        ASSERT_TRUE(refusal.has_value()) << "accepted";
        EXPECT_FALSE(refusal->empty());
    }
}

void ExpectSeedsAsNamed(const std::string& harness, const Target& target) {
    const std::vector<fs::path> seeds = FilesIn(FuzzFolder / "corpus" / harness);
    ASSERT_FALSE(seeds.empty()) << "no seeds for " << harness;
    for (const fs::path& file : seeds) {
        SCOPED_TRACE(file.string());
        const Refusal refusal = target(ReadText(file));
        if (file.filename().string().starts_with("refused_"))
            EXPECT_TRUE(refusal.has_value());
        else
            EXPECT_FALSE(refusal.has_value()) << *refusal;
    }
}

class SceneFileHarness : public testing::Test {
protected:
    barrage::testing::TempFolder data{"fuzz-data"};
    barrage::fuzz::SceneFileTarget scene{barrage::testing::ShippedAssets(), data.Path()};
    Target target = [this](std::string_view text) { return scene.Run(text); };
};

TEST_F(SceneFileHarness, RegressionsAreRefused) {
    ExpectRegressionsRefused("scene_file", target);
}
TEST_F(SceneFileHarness, SeedsAreAcceptedUnlessNamedRefused) {
    ExpectSeedsAsNamed("scene_file", target);
}

// The refusal names the input and the place, as a designer reads it.
TEST_F(SceneFileHarness, RefusalNamesTheInputAndThePlace) {
    const Refusal refusal = scene.Run(R"({"format": 1, "objects": [{"id": 1, "name": "A", "layer": 40}]})");
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(*refusal, std::string(barrage::fuzz::InputName) + ": $.objects[0].layer: the layer 40 is outside 0..31");
}

TEST(InputScriptHarness, RegressionsAreRefused) {
    ExpectRegressionsRefused("input_script", barrage::fuzz::RunInputScript);
}
TEST(InputScriptHarness, SeedsAreAcceptedUnlessNamedRefused) {
    ExpectSeedsAsNamed("input_script", barrage::fuzz::RunInputScript);
}

TEST(ProgressFileHarness, RegressionsAreRefused) {
    ExpectRegressionsRefused("progress_file", barrage::fuzz::RunProgressFile);
}
TEST(ProgressFileHarness, SeedsAreAcceptedUnlessNamedRefused) {
    ExpectSeedsAsNamed("progress_file", barrage::fuzz::RunProgressFile);
}

}  // namespace
