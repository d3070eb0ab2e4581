#include "app/WindowFrontEnd.hpp"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/GameSession.hpp"
#include "engine/cameras/CameraDirector.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/QuitSignals.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/GlRenderBackend.hpp"
#include "engine/render/scene/HudRenderer.hpp"
#include "engine/render/scene/SceneRenderer.hpp"
#include "engine/ui/Button.hpp"

namespace barrage::app {
namespace {

constexpr int DefaultWindowWidth = 1280;
constexpr int DefaultWindowHeight = 720;
constexpr double FrameRateCap = 60.0;
// A stall (a window drag, a breakpoint) must not throw the simulation seconds ahead.
constexpr float MaxFrameTime = 0.05f;

// The window's input, routed at the engine's input step, so the HUD it hits is the one on screen.
class WindowInput final : public engine::InputSource {
public:
    explicit WindowInput(PointerRouter::ButtonFinder findButton) : _router(std::move(findButton)) {}

    void Feed(const engine::platform::FrameEvents& events) { _events = events; }
    engine::InputFrame NextFrame() override { return _router.Route(_events); }

private:
    PointerRouter _router;
    engine::platform::FrameEvents _events;
};

std::filesystem::path FontFolder(const std::filesystem::path& assets) {
    const std::filesystem::path fonts = assets / "fonts";
    return std::filesystem::is_directory(fonts) ? fonts : engine::render::FontSet::DefaultDirectory();
}

bool Has(const std::vector<std::string>& keys, const char* key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Caps the loop at FrameRateCap. Vsync paces a 60 Hz screen already; this also caps faster screens and
// drivers whose swap does not wait (the offscreen driver keeps no swap interval).
class FramePacer {
public:
    /// Waits out the rest of the frame; returns how long it lasted, seconds.
    float EndFrame() {
        // SDL_Delay sleeps whole milliseconds; the last fraction is waited out.
        if (const double left = 1.0 / FrameRateCap - Elapsed(); left > 0.0)
            SDL_Delay(static_cast<Uint32>(left * 1000.0));
        while (Elapsed() < 1.0 / FrameRateCap) SDL_Delay(0);
        const double length = Elapsed();
        _start = SDL_GetPerformanceCounter();
        return static_cast<float>(length);
    }

private:
    double Elapsed() const { return static_cast<double>(SDL_GetPerformanceCounter() - _start) / _ticksPerSecond; }

    Uint64 _start = SDL_GetPerformanceCounter();
    double _ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
};

// The frames --screenshot-at asks for, by frame number, until written.
class FrameShots {
public:
    explicit FrameShots(const CliOptions& options) {
        for (const auto& [frame, file] : options.screenshotsAt) _pending[frame].push_back(file);
        _any = !_pending.empty() || !options.screenshot.empty();
    }

    /// Whether the run writes any picture at all (--screenshot included).
    bool Any() const { return _any; }
    bool At(int frame) const { return _pending.contains(frame); }
    std::vector<std::filesystem::path> Take(int frame) {
        const auto node = _pending.extract(frame);
        return node ? node.mapped() : std::vector<std::filesystem::path>{};
    }
    /// A frame the run never reached is a failure, not a missing file found later.
    void RefuseUnwritten() const {
        if (_pending.empty()) return;
        const auto& [frame, files] = *_pending.begin();
        throw std::runtime_error("--screenshot-at " + std::to_string(frame) + "=" + files.front().string() +
                                 ": the run ended before frame " + std::to_string(frame));
    }

private:
    std::map<int, std::vector<std::filesystem::path>> _pending;
    bool _any = false;
};

// Unhooks the window's input and stages from the session when the loop ends, before they go.
struct SessionHooks {
    GameSession& session;
    ~SessionHooks() {
        session.SetInputSource(nullptr);
        session.Engine().SetCameraStage({});
        session.Engine().SetRenderStage({});
    }
};

}  // namespace

engine::InputFrame PointerRouter::Route(const engine::platform::FrameEvents& events) {
    engine::InputFrame frame;
    frame.keysDown = events.keysDown;
    frame.pointerPosition = events.pointerPosition;

    if (events.pointerPressed) {
        _pressedButton = engine::Ref<engine::ui::Button>(_findButton(events.pointerPosition));
        _hudGesture = static_cast<bool>(_pressedButton);
    }
    if (_hudGesture) {
        if (events.pointerReleased) {
            engine::ui::Button* under = _findButton(events.pointerPosition);
            if (under && under == _pressedButton.Get()) frame.click = under->GetObject().Path();
            _hudGesture = false;
            _pressedButton = nullptr;
        }
        return frame;
    }
    frame.mouseX = events.pointerDelta.x * AxisPerPixel;
    frame.mouseY = -events.pointerDelta.y * AxisPerPixel;
    frame.pointerHeld = events.pointerHeld;
    frame.pointerPressed = events.pointerPressed;
    frame.pointerReleased = events.pointerReleased;
    return frame;
}

int RunWindow(const CliOptions& options) {
    if (options.autoplay) throw std::invalid_argument("--autoplay plays without a window: add --headless");
    GameSession session(options);
    engine::Engine& engine = session.Engine();
    engine::SceneManager& scenes = engine.Scenes();

    // Before the window opens: a broken font is refused without one.
    engine::render::FontSet fonts = engine::render::FontSet::Load(FontFolder(engine.Options().assetsFolder));
    const glm::ivec2 windowSize = options.windowSize.value_or(glm::ivec2(DefaultWindowWidth, DefaultWindowHeight));
    engine::platform::Window window = engine::platform::Window::Create("Barrage", windowSize.x, windowSize.y, true);
    engine::render::GlRenderBackend backend(std::move(fonts));
    engine::render::SceneRenderer renderer(backend);
    engine::cameras::CameraDirector director;
    WindowInput input([&](glm::vec2 pixel) {
        return engine::render::HudRenderer::ButtonAt(scenes, glm::vec2(window.Size()), pixel);
    });
    SessionHooks hooks{session};
    session.SetInputSource(&input);
    engine.SetCameraStage([&] {
        director.SetViewport(glm::vec2(window.Size()));
        director.Update(scenes, engine::Time::DeltaTime(), engine::Time::GameTime());
    });
    bool drawThisFrame = true;
    bool drawn = false;
    engine.SetRenderStage([&] {
        drawn = drawThisFrame;
        if (drawThisFrame) renderer.Render(scenes, director.Output(), window.Size());
    });

    // A script plays at its fixed frame time and ends with it; a person plays until they quit.
    const bool scripted = !options.input.empty();
    std::optional<int> frameLimit = options.frames;
    if (!frameLimit && scripted) frameLimit = session.PlannedFrames();
    FrameShots shots(options);
    // Nobody watches a script that writes pictures: it draws only the frames it writes.
    const bool drawEveryFrame = !scripted || !shots.Any();

    FramePacer pacer;
    float measured = 1.0f / static_cast<float>(FrameRateCap);
    const engine::platform::QuitSignals quitSignals;
    for (int frame = 0; !frameLimit || frame < *frameLimit; ++frame) {
        const engine::platform::FrameEvents& events = window.PollEvents();
        if (events.quitRequested || quitSignals.Received() || Has(events.keysDown, "Escape")) engine.RequestQuit();
        if (Has(events.keysDown, "F11")) window.ToggleFullscreen();
        input.Feed(events);

        const int number = frame + 1;
        drawThisFrame = drawEveryFrame || shots.At(number) || (frameLimit && number == *frameLimit);
        drawn = false;
        session.RunFrame(scripted ? session.FrameTime() : std::min(measured, MaxFrameTime));

        const bool last = engine.QuitRequested() || (frameLimit && number == *frameLimit);
        const bool writeLast = last && !options.screenshot.empty();
        // A script that quits early ends on a frame it skipped: that one is drawn after the fact.
        if ((writeLast || shots.At(number)) && !drawn) renderer.Render(scenes, director.Output(), window.Size());
        // The back buffer is only defined until the swap.
        if (shots.At(number) || writeLast) {
            const engine::render::Image picture = backend.ReadPixels();
            for (const std::filesystem::path& file : shots.Take(number)) engine::render::WritePng(picture, file);
            if (writeLast) engine::render::WritePng(picture, options.screenshot);
        }
        window.SwapBuffers();
        if (last) break;
        // A script's frames are fixed: nothing is gained by waiting them out.
        if (!scripted) measured = pacer.EndFrame();
    }
    shots.RefuseUnwritten();
    return 0;
}

}  // namespace barrage::app
