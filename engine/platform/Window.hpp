// The game window with its OpenGL context, through SDL2: OpenGL 3.3 core where the driver has it,
// else the best context it offers (logged); vsync where there is one. Works on a desktop, under Xvfb
// (GLX) and with SDL_VIDEODRIVER=offscreen (EGL, no display at all).
#pragma once

#include <SDL.h>

#include <glm/vec2.hpp>
#include <string>

#include "engine/platform/FrameEvents.hpp"

namespace engine::platform {

class Window {
public:
    /// Opens the window (`width` x `height` window units) and makes its context current. Throws
    /// EngineError when SDL has no video or no GL context can be made, ArgumentOutOfRangeError for a
    /// size below 1.
    static Window Create(const std::string& title, int width, int height, bool resizable);

    Window(Window&& other) noexcept;
    Window& operator=(Window&&) = delete;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    void SwapBuffers();
    /// Between borderless full screen on the current display and the window.
    void ToggleFullscreen();
    bool IsFullscreen() const;
    /// Drawable size in pixels (larger than the window units on high-DPI screens).
    glm::ivec2 Size() const;
    /// Drains SDL's queue into this frame's input.
    const FrameEvents& PollEvents();

    /// "OpenGL 3.3 core", "OpenGL ES 3.0", ...: what the context turned out to be.
    const std::string& ContextDescription() const { return _contextDescription; }

private:
    Window(SDL_Window* window, SDL_GLContext context, std::string contextDescription);

    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    std::string _contextDescription;
    EventAccumulator _events;
};

}  // namespace engine::platform
