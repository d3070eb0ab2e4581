// The soak: one headless session of 200,000 frames of rough play over the shipped levels (the soak
// test runs the same with fewer frames). Reports resident memory after the first level loop, every
// 10,000 frames and at the end; a run that logged an error, grew by more than 1 MiB after the first
// loop, or stored progress that disagrees with its analytics fails.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "tests/e2e/reliability/SoakRun.hpp"

namespace {

constexpr int SoakFrames = 200000;
constexpr std::int64_t GrowthAllowance = 1 << 20;

std::string Problem(const barrage::soak::SoakReport& report) {
    if (report.errorLines > 0) return "error line: " + report.firstErrors.front();
    if (report.firstLoopEndFrame == 0) return "the first level loop never ended";
    if (report.heldPeakAfterFirstLoop - report.heldAfterFirstLoop > GrowthAllowance)
        return std::string(barrage::soak::MeasureName()) + " grew after the first level loop";
    if (report.storedTotalLevelsPlayed != report.gameStarted ||
        report.lastStartedLevelNumber != report.storedTotalLevelsPlayed)
        return "stored progress disagrees with the analytics record";
    return {};
}

double Mebibytes(std::int64_t bytes) {
    return static_cast<double>(bytes) / (1 << 20);
}

void BM_Soak(benchmark::State& state) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("barrage-bench-soak-" + std::to_string(::getpid()));
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        const barrage::soak::SoakReport report =
            barrage::soak::RunSoak({std::filesystem::path(BARRAGE_SOURCE_DIR) / "assets", data, SoakFrames, 7});
        state.counters["frames"] = report.frames;
        state.counters["first_loop_end_frame"] = report.firstLoopEndFrame;
        state.counters["levels_started"] = report.gameStarted;
        state.counters["levels_won"] = report.gameFinishedWon;
        state.counters["restarts"] = report.gameFinishedLost;
        state.counters["r_presses"] = report.rPresses;
        state.counters["clicks"] = report.clicks;
        state.counters["rss_after_first_loop_MiB"] = Mebibytes(report.residentAfterFirstLoop);
        state.counters["peak_after_first_loop_MiB"] = Mebibytes(report.heldPeakAfterFirstLoop);
        state.counters["rss_end_MiB"] = Mebibytes(report.residentAtEnd);
        state.counters["error_lines"] = report.errorLines;
        for (std::size_t i = 0; i < report.heldSamples.size(); ++i)
            state.counters["MiB_at_" + std::to_string((i + 1) * barrage::soak::SoakReport::SampleFrames / 1000) + "k"] =
                Mebibytes(report.heldSamples[i]);
        if (const std::string problem = Problem(report); !problem.empty()) state.SkipWithError(problem.c_str());
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_Soak)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
