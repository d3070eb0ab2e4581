#ifndef __EMSCRIPTEN__

#include <SDL.h>

#include "engine/platform/FrameLoop.hpp"

namespace engine::platform {
namespace {

// Vsync paces a 60 Hz screen already; this also caps faster screens and drivers whose swap does not
// wait (the offscreen driver keeps no swap interval).
class FramePacer {
public:
    /// Waits out the rest of the frame; returns how long it lasted, seconds.
    float EndFrame() {
        // SDL_Delay sleeps whole milliseconds; the last fraction is waited out.
        if (const double left = NominalFrameTime - Elapsed(); left > 0.0) SDL_Delay(static_cast<Uint32>(left * 1000.0));
        while (Elapsed() < NominalFrameTime) SDL_Delay(0);
        const double length = Elapsed();
        _start = SDL_GetPerformanceCounter();
        return static_cast<float>(length);
    }

private:
    double Elapsed() const { return static_cast<double>(SDL_GetPerformanceCounter() - _start) / _ticksPerSecond; }

    Uint64 _start = SDL_GetPerformanceCounter();
    double _ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
};

}  // namespace

void RunFrameLoop(FrameLoopHooks hooks) {
    FramePacer pacer;
    float measured = NominalFrameTime;
    while (hooks.frame(measured))
        if (hooks.paced) measured = pacer.EndFrame();
}

}  // namespace engine::platform

#endif
