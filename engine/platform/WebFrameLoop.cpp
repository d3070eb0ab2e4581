#ifdef __EMSCRIPTEN__

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <exception>
#include <memory>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/platform/FrameLoop.hpp"

namespace engine::platform {
namespace {

// The running loop: the browser calls back into it until the game stops.
struct WebLoop {
    FrameLoopHooks hooks;
    double lastFrameStart = 0.0;  // ms, page clock; 0 before the first frame and after a pause
    bool paused = false;
    bool firstFrameDrawn = false;
};

std::unique_ptr<WebLoop> Running;

// The page shows its own notice for these (see web/index.html); a page without one stays as it is.
void TellPage(const char* event) {
    EM_ASM(
        {
            if (Module.onGameEvent) Module.onGameEvent(UTF8ToString($0));
        },
        event);
}

void Stop() {
    emscripten_cancel_main_loop();
    Running.reset();
    TellPage("ended");
}

void RunOneFrame() {
    WebLoop& loop = *Running;
    const double now = emscripten_get_now();
    const float measured =
        loop.lastFrameStart > 0.0 ? static_cast<float>((now - loop.lastFrameStart) / 1000.0) : NominalFrameTime;
    loop.lastFrameStart = now;
    bool goOn = false;
    try {
        goOn = loop.hooks.frame(measured);
    } catch (const std::exception& e) {
        // Nothing above the page catches it: say why the game stopped instead of freezing silently.
        Log::Error(std::string("The game stopped: ") + e.what());
    }
    if (!loop.firstFrameDrawn) {
        loop.firstFrameDrawn = true;
        TellPage("first-frame");
    }
    if (!goOn) Stop();
}

void Pause(const char* why) {
    if (!Running || Running->paused) return;
    Running->paused = true;
    emscripten_pause_main_loop();
    Log::Info(std::string("Paused: ") + why);
    if (Running->hooks.paused) Running->hooks.paused();
}

void Resume() {
    if (!Running || !Running->paused) return;
    Running->paused = false;
    Running->lastFrameStart = 0.0;
    Log::Info("Resumed");
    emscripten_resume_main_loop();
}

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (event->hidden)
        Pause("the page is hidden");
    else
        Resume();
    return EM_FALSE;
}

// The GL objects died with the context; the page reloads once the browser offers a new one, and the
// progress saved on pausing carries the player on.
EM_BOOL OnContextLost(int, const void*, void*) {
    Pause("the graphics context was lost");
    TellPage("graphics-lost");
    return EM_TRUE;  // lets the browser restore the context
}

EM_BOOL OnContextRestored(int, const void*, void*) {
    TellPage("graphics-restored");
    return EM_TRUE;
}

}  // namespace

void RunFrameLoop(FrameLoopHooks hooks) {
    Running = std::make_unique<WebLoop>(WebLoop{std::move(hooks)});
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibilityChange);
    emscripten_set_webglcontextlost_callback("#canvas", nullptr, EM_FALSE, OnContextLost);
    emscripten_set_webglcontextrestored_callback("#canvas", nullptr, EM_FALSE, OnContextRestored);
    // Paced by the page's animation frames; returns to the caller at once.
    emscripten_set_main_loop(RunOneFrame, 0, EM_FALSE);
}

}  // namespace engine::platform

#endif
