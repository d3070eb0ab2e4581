#include "app/WindowFrontEnd.hpp"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/GameSession.hpp"
#include "app/TraceWriter.hpp"
#include "engine/audio/Mixer.hpp"
#include "engine/audio/SdlAudioOutput.hpp"
#include "engine/cameras/CameraDirector.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/PointerMapping.hpp"
#include "engine/platform/FrameLoop.hpp"
#include "engine/platform/PageQueries.hpp"
#include "engine/platform/QuitSignals.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/GlRenderBackend.hpp"
#include "engine/render/scene/HudRenderer.hpp"
#include "engine/render/scene/SceneRenderer.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "engine/ui/Button.hpp"

namespace barrage::app {
namespace {

constexpr int DefaultWindowWidth = 1280;
constexpr int DefaultWindowHeight = 720;
// A stall (a window drag, a breakpoint) must not throw the simulation seconds ahead.
constexpr float MaxFrameTime = 0.05f;

// The window's input, routed at the engine's input step, so the HUD it hits is the one on screen.
class WindowInput final : public engine::InputSource {
public:
    explicit WindowInput(PointerRouter::ButtonFinder findButton) : _router(std::move(findButton)) {}

    /// This frame's events, the game seconds the frame will run and the drawable height.
    void Feed(const engine::platform::FrameEvents& events, float frameTime, float screenHeight) {
        _events = events;
        _frameTime = frameTime;
        _screenHeight = screenHeight;
    }
    engine::InputFrame NextFrame() override { return _router.Route(_events, _frameTime, _screenHeight); }

private:
    PointerRouter _router;
    engine::platform::FrameEvents _events;
    float _frameTime = 0.0f;
    float _screenHeight = 0.0f;
};

std::filesystem::path FontFolder(const std::filesystem::path& assets) {
    const std::filesystem::path fonts = assets / "fonts";
    return std::filesystem::is_directory(fonts) ? fonts : engine::render::FontSet::DefaultDirectory();
}

bool Has(const std::vector<std::string>& keys, const char* key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

constexpr const char* ControlsText =
    "Controls: drag to turn the gun, tap to start the battle; hold and drag to move the aim ring, lift to "
    "fire; R restarts the level, M mutes the sound, - and = set the volume, F11 toggles full screen, Escape "
    "quits.";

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

// Unhooks the window's input, stages and sound device from the session when the loop ends, before they go.
struct SessionHooks {
    GameSession& session;
    std::optional<engine::audio::SdlAudioOutput>& speaker;
    ~SessionHooks() {
        if (speaker) session.Engine().Audio().RemoveOutput(*speaker);
        session.SetInputSource(nullptr);
        session.Engine().SetCameraStage({});
        session.Engine().SetRenderStage({});
    }
};

}  // namespace

engine::InputFrame PointerRouter::Route(const engine::platform::FrameEvents& events, float frameTime,
                                        float screenHeight) {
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
    const glm::vec2 axes = engine::PointerMapping::Axes(events.pointerDelta, frameTime, screenHeight);
    frame.mouseX = axes.x;
    frame.mouseY = axes.y;
    frame.pointerHeld = events.pointerHeld;
    frame.pointerPressed = events.pointerPressed;
    frame.pointerReleased = events.pointerReleased;
    return frame;
}

namespace {

// Everything a window run holds, in the order it is built and the reverse order it goes. It lives on
// the heap: in a browser the frames run after RunWindow has returned.
struct WindowRun {
    explicit WindowRun(const CliOptions& runOptions)
        : options(runOptions),
          session(options),
          // Before the window opens: a broken font is refused without one.
          fonts(engine::render::FontSet::Load(FontFolder(session.Engine().Options().assetsFolder))),
          window(CreateWindow(options)),
          backend(std::move(fonts)),
          renderer(backend),
          input([this](glm::vec2 pixel) {
              return engine::render::HudRenderer::ButtonAt(session.Engine().Scenes(), glm::vec2(window.Size()), pixel);
          }),
          hooks{session, speaker},
          shots(options) {
        engine::Engine& engine = session.Engine();
        session.SetInputSource(&input);
        engine.SetCameraStage([this] {
            director.SetViewport(glm::vec2(window.Size()));
            director.Update(session.Engine().Scenes(), engine::Time::DeltaTime(), engine::Time::GameTime());
        });
        engine.SetRenderStage([this] {
            drawn = drawThisFrame;
            if (drawThisFrame) Draw();
        });
        // A script plays at its fixed frame time and ends with it; a person plays until they quit. A
        // scripted run is not played in real time either: it is heard through --audio-out.
        scripted = !options.input.empty();
        frameLimit = options.frames;
        if (!frameLimit && scripted) frameLimit = session.PlannedFrames();
        // Nobody watches a script that writes pictures: it draws only the frames it writes.
        drawEveryFrame = !scripted || !shots.Any();
        if (!scripted) {
            engine.Audio().AddOutput(speaker.emplace());
            std::cout << "barrage: playing at up to " << 1.0f / engine::platform::NominalFrameTime
                      << " frames a second (" << window.ContextDescription() << ")\n"
                      << ControlsText << std::endl;
        }
        ExposeQueries();
    }
    ~WindowRun() {
        engine::platform::HideFromPage("trace");
        engine::platform::HideFromPage("buttons");
    }

    /// One frame that follows one of `measured` seconds; false once the run is over.
    bool RunFrame(float measured) {
        if (frameLimit && frame >= *frameLimit) return false;
        engine::Engine& engine = session.Engine();
        const engine::platform::FrameEvents& events = window.PollEvents();
        if (events.quitRequested || quitSignals.Received() || Has(events.keysDown, "Escape")) engine.RequestQuit();
        if (Has(events.keysDown, "F11")) window.ToggleFullscreen();
        const float frameTime = scripted ? session.FrameTime() : std::min(measured, MaxFrameTime);
        // The aim moves by scaled frame time, so the axes are mapped against it.
        input.Feed(events, frameTime * engine::Time::TimeScale(), static_cast<float>(window.Size().y));

        const int number = frame + 1;
        drawThisFrame = drawEveryFrame || shots.At(number) || (frameLimit && number == *frameLimit);
        drawn = false;
        session.RunFrame(frameTime);

        const bool last = engine.QuitRequested() || (frameLimit && ++frame == *frameLimit);
        const bool writeLast = last && !options.screenshot.empty();
        // A script that quits early ends on a frame it skipped: that one is drawn after the fact.
        if ((writeLast || shots.At(number)) && !drawn) Draw();
        // The back buffer is only defined until the swap.
        if (shots.At(number) || writeLast) {
            const engine::render::Image picture = backend.ReadPixels();
            for (const std::filesystem::path& file : shots.Take(number)) engine::render::WritePng(picture, file);
            if (writeLast) engine::render::WritePng(picture, options.screenshot);
        }
        window.SwapBuffers();
        if (last) shots.RefuseUnwritten();
        return !last;
    }

    void Draw() { renderer.Render(session.Engine().Scenes(), director.Output(), window.Size()); }

    static engine::platform::Window CreateWindow(const CliOptions& options) {
        const glm::ivec2 size = options.windowSize.value_or(glm::ivec2(DefaultWindowWidth, DefaultWindowHeight));
        return engine::platform::Window::Create("Barrage", size.x, size.y, true);
    }

    // What a page's tests read: the last frame's trace line, and where the enabled buttons are on the
    // canvas (drawable pixels).
    void ExposeQueries() {
        engine::platform::ExposeToPage("trace", [this] { return DescribeFrame(session.Engine(), {}).dump(); });
        engine::platform::ExposeToPage("buttons", [this] {
            nlohmann::json buttons = nlohmann::json::array();
            engine::render::HudRenderer::Layout(
                session.Engine().Scenes(), glm::vec2(window.Size()),
                [&](const engine::SceneObject& object, const engine::render::HudBox& box) {
                    auto* button = object.GetComponent<engine::ui::Button>();
                    if (!button || !button->Enabled()) return;
                    buttons.push_back({{"path", object.Path()},
                                       {"x", box.position.x},
                                       {"y", box.position.y},
                                       {"width", box.size.x},
                                       {"height", box.size.y}});
                });
            return buttons.dump();
        });
    }

    const CliOptions options;
    GameSession session;
    engine::render::FontSet fonts;
    engine::platform::Window window;
    engine::render::GlRenderBackend backend;
    engine::render::SceneRenderer renderer;
    engine::cameras::CameraDirector director;
    WindowInput input;
    std::optional<engine::audio::SdlAudioOutput> speaker;
    SessionHooks hooks;
    const engine::platform::QuitSignals quitSignals;
    FrameShots shots;
    bool scripted = false;
    bool drawEveryFrame = true;
    bool drawThisFrame = true;
    bool drawn = false;
    std::optional<int> frameLimit;
    int frame = 0;
};

}  // namespace

int RunWindow(const CliOptions& options) {
    if (options.autoplay) throw std::invalid_argument("--autoplay plays without a window: add --headless");
    auto run = std::make_shared<WindowRun>(options);
    engine::platform::RunFrameLoop({
        .frame = [run](float measured) { return run->RunFrame(measured); },
        // A script's frames are fixed: nothing is gained by waiting them out.
        .paced = !run->scripted,
        // The platform may end the process while paused: what the store holds is kept.
        .paused = [run] { run->session.Engine().Store().Save(); },
    });
    return 0;
}

}  // namespace barrage::app
