/*
 * Opens an SDL window with a GL context, trying a list of context requests until one works, and
 * owns both until destruction. Create initialises SDL's video subsystem and the destructor
 * releases it, so each successful Create is paired with one release. Each frame, PollEvents drains
 * SDL's queue through the accumulator, and SwapBuffers shows what was drawn.
 */
#include "engine/platform/Window.hpp"

#include <glm/common.hpp>
#include <utility>

#include "engine/core/Errors.hpp"
#include "engine/core/Log.hpp"

namespace engine::platform {

namespace {

// The contexts tried in turn. Each attempt needs a new window: the pixel format is fixed when the
// window is made.
struct ContextRequest {
    const char* description;
    int profile;  // SDL_GL_CONTEXT_PROFILE_*, 0 for the driver's default
    int major;
    int minor;
    // Zero asks for no multisampling.
    int samples;
};

#ifdef __EMSCRIPTEN__
// A browser's canvas: WebGL 2 is what SDL makes of an OpenGL ES 3.0 request.
constexpr ContextRequest Requests[] = {
    {"WebGL 2, multisampled", SDL_GL_CONTEXT_PROFILE_ES, 3, 0, 4},
    {"WebGL 2", SDL_GL_CONTEXT_PROFILE_ES, 3, 0, 0},
};
#else
// Order is preference: the first request that yields a context wins, so multisampling is given up
// before the core profile is.
constexpr ContextRequest Requests[] = {
    {"OpenGL 3.3 core, 4x multisampling", SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, 4},
    {"OpenGL 3.3 core", SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, 0},
    {"OpenGL ES 3.0", SDL_GL_CONTEXT_PROFILE_ES, 3, 0, 0},
    {"the driver's default context", 0, 0, 0, 0},
};
#endif

// Must run before the window is created, since SDL reads these attributes then. The reset stops a
// refused request's profile or sample count from leaking into the next attempt.
void ApplyAttributes(const ContextRequest& request) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    if (request.profile != 0) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, request.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, request.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, request.minor);
    }
    if (request.samples > 0) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, request.samples);
    }
}

// SDL returns 0 on success, so the plain interval is tried only when the adaptive one is refused.
// Failing both is logged and not fatal.
void EnableVsync() {
    // Adaptive vsync first: a late frame tears instead of waiting a whole refresh.
    if (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0) {
        return;
    }
    Log::Info(std::string("No vsync: ") + SDL_GetError());
}

}  // namespace

Window Window::Create(const std::string& title, int width, int height, bool resizable) {
    if (width < 1 || height < 1) {
        throw ArgumentOutOfRangeError("A window must be at least 1 x 1, not " + std::to_string(width) + " x " +
                                      std::to_string(height) + ".");
    }
    // Fingers drive the pointer themselves (see EventAccumulator).
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // SDL would turn SIGTERM and SIGINT into a quit event that nobody reads until the frame loop runs,
    // so a start-up that takes long could not be stopped; the loop takes them itself (QuitSignals).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL counts initialisations per subsystem, so every way out of here after this point needs a
    // matching quit: the one below on failure, the destructor's on success.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw EngineError(std::string("SDL has no video: ") + SDL_GetError());
    }
    // With high DPI allowed, the drawable may have more pixels than the window has units, which is
    // why Size and PollEvents ask for the drawable size.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }

    std::string failures;
    for (const ContextRequest& request : Requests) {
        ApplyAttributes(request);
        SDL_Window* window =
            SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
        SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
        if (context != nullptr) {
            // Earlier refusals come first in the message, so the log shows why a lesser context
            // was chosen.
            Log::Info("Window on the " + std::string(SDL_GetCurrentVideoDriver()) + " video driver: " + failures +
                      "using " + request.description + ".");
            EnableVsync();
            return Window(window, context, request.description);
        }
        // The error text is taken before the window is destroyed, as later SDL calls may replace
        // it.
        failures += std::string(request.description) + " refused (" + SDL_GetError() + "), ";
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw EngineError("No GL context can be made on the video driver " +
                      std::string(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "(none)") + ": " +
                      failures);
}

Window::Window(SDL_Window* window, SDL_GLContext context, std::string contextDescription)
    : _window(window), _context(context), _contextDescription(std::move(contextDescription)) {}

// A null window marks the source as moved from, so its destructor returns early and the context,
// window and subsystem are released once.
Window::Window(Window&& other) noexcept
    : _window(std::exchange(other._window, nullptr)),
      _context(std::exchange(other._context, nullptr)),
      _contextDescription(std::move(other._contextDescription)),
      _events(std::move(other._events)) {}

Window::~Window() {
    if (_window == nullptr) {
        return;
    }
    // Released in reverse order of creation: the context before its window, the subsystem last.
    SDL_GL_DeleteContext(_context);
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(_window);
}

void Window::ToggleFullscreen() {
    if (SDL_SetWindowFullscreen(_window, IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log::Error(std::string("Full screen toggle refused: ") + SDL_GetError());
    }
}

bool Window::IsFullscreen() const {
    // The desktop full-screen flag includes the bit of ordinary full screen, so either mode
    // counts.
    return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// Drawable pixels, not window units.
glm::ivec2 Window::Size() const {
    glm::ivec2 size(0);
    SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
    return size;
}

// Call once per frame: each call clears the previous frame's events, and the returned reference
// shows the new ones from then on.
const FrameEvents& Window::PollEvents() {
    const glm::vec2 drawable = Size();
    glm::ivec2 windowUnits(1);
    SDL_GetWindowSize(_window, &windowUnits.x, &windowUnits.y);
    // A drawable 1600 pixels wide on a window of 800 units gives 2, so a mouse at 100 lands on
    // pixel 200. The floor of 1 avoids dividing by a zero window size.
    const glm::vec2 pixelsPerUnit = drawable / glm::max(glm::vec2(windowUnits), glm::vec2(1.0f));

    _events.BeginFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        _events.Handle(event, pixelsPerUnit, drawable);
    }
    return _events.Events();
}

}  // namespace engine::platform
