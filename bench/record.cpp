// Recording a session (--record): the cost of a frame and the memory held, at 60,000 and 1,000,000
// frames. The recording is written as a stream, so both must stay flat as the session grows: a
// rewrite of the whole recording at every write would make the cost per frame grow with the length.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/SessionRecorder.hpp"
#include "bench/support/HeapInUse.hpp"

namespace {

// Input that changes often enough that most frames make a step of their own, like a drag.
class DragInput final : public engine::InputSource {
public:
    engine::InputFrame NextFrame() override {
        engine::InputFrame frame;
        frame.pointerHeld = (_frame % 90) < 60;
        frame.mouseX = frame.pointerHeld ? 0.01f * static_cast<float>(_frame % 13) : 0.0f;
        ++_frame;
        return frame;
    }

private:
    long long _frame = 0;
};

void BM_RecordFrames(benchmark::State& state) {
    const auto frames = state.range(0);
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("bench-record-" + std::to_string(::getpid()) + ".json");
    long long heapAfter = 0;
    for (auto _ : state) {
        DragInput input;
        barrage::app::SessionRecorder recorder(file, 0, 1.0f / 60.0f);
        recorder.SetSource(&input);
        for (long long i = 0; i < frames; ++i) benchmark::DoNotOptimize(recorder.NextFrame());
        recorder.Save();
        heapAfter = barrage::bench::HeapBytesInUse();
    }
    state.counters["ns_per_frame"] = benchmark::Counter(static_cast<double>(frames) * state.iterations(),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["heap_in_use_B"] = static_cast<double>(heapAfter);
    state.counters["file_B"] = static_cast<double>(std::filesystem::file_size(file));
    std::filesystem::remove(file);
}
BENCHMARK(BM_RecordFrames)->Arg(60'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
