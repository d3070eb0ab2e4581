// The soak: one headless session of 200,000 frames of rough play over the shipped levels (the soak
// test runs the same with fewer frames). Reports resident memory after the first level loop and at the
// end; a run that logged an error, grew, or stored progress that disagrees with its analytics fails.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "tests/e2e/reliability/SoakRun.hpp"

namespace {

constexpr int SoakFrames = 200000;
constexpr std::int64_t ResidentGrowthAllowance = 4 << 20;

std::string Problem(const barrage::soak::SoakReport& report) {
    if (report.errorLines > 0) return "error line: " + report.firstErrors.front();
    if (report.firstLoopEndFrame == 0) return "the first level loop never ended";
    if (report.residentPeakAfterFirstLoop - report.residentAfterFirstLoop > ResidentGrowthAllowance)
        return "resident memory grew after the first level loop";
    if (report.storedTotalLevelsPlayed != report.gameStarted || report.lastStartedLevelNumber != report.storedTotalLevelsPlayed)
        return "stored progress disagrees with the analytics record";
    return {};
}

void BM_Soak(benchmark::State& state) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("barrage-bench-soak-" + std::to_string(::getpid()));
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        const barrage::soak::SoakReport report = barrage::soak::RunSoak(
            {std::filesystem::path(BARRAGE_SOURCE_DIR) / "assets", data, SoakFrames, 7});
        state.counters["frames"] = report.frames;
        state.counters["first_loop_end_frame"] = report.firstLoopEndFrame;
        state.counters["levels_started"] = report.gameStarted;
        state.counters["restarts"] = report.gameFinishedLost;
        state.counters["r_presses"] = report.rPresses;
        state.counters["clicks"] = report.clicks;
        state.counters["rss_after_first_loop_MiB"] = static_cast<double>(report.residentAfterFirstLoop) / (1 << 20);
        state.counters["rss_peak_after_MiB"] = static_cast<double>(report.residentPeakAfterFirstLoop) / (1 << 20);
        state.counters["rss_end_MiB"] = static_cast<double>(report.residentAtEnd) / (1 << 20);
        state.counters["error_lines"] = report.errorLines;
        for (std::size_t i = 0; i < report.residentSamples.size(); ++i)
            state.counters["rss_MiB_at_" + std::to_string((i + 1) * barrage::soak::SoakReport::SampleFrames / 1000) + "k"] =
                static_cast<double>(report.residentSamples[i]) / (1 << 20);
        if (const std::string problem = Problem(report); !problem.empty()) state.SkipWithError(problem.c_str());
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_Soak)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
