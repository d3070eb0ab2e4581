#include "app/WindowFrontEnd.hpp"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "app/GameSession.hpp"
#include "app/TraceWriter.hpp"
#include "engine/cameras/CameraDirector.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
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

constexpr int WindowWidth = 1280;
constexpr int WindowHeight = 720;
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

namespace {

// Everything a window run holds, in the order it is built and the reverse order it goes. It lives on
// the heap: in a browser the frames run after RunWindow has returned.
struct WindowRun {
    explicit WindowRun(const CliOptions& runOptions)
        : options(runOptions),
          session(options),
          // Before the window opens: a broken font is refused without one.
          fonts(engine::render::FontSet::Load(FontFolder(session.Engine().Options().assetsFolder))),
          window(engine::platform::Window::Create("Barrage", WindowWidth, WindowHeight, true)),
          backend(std::move(fonts)),
          renderer(backend),
          input([this](glm::vec2 pixel) {
              return engine::render::HudRenderer::ButtonAt(session.Engine().Scenes(), glm::vec2(window.Size()), pixel);
          }),
          hooks{session} {
        engine::Engine& engine = session.Engine();
        session.SetInputSource(&input);
        engine.SetCameraStage([this] {
            director.Update(session.Engine().Scenes(), engine::Time::DeltaTime(), engine::Time::GameTime());
        });
        engine.SetRenderStage([this] { renderer.Render(session.Engine().Scenes(), director.Output(), window.Size()); });
        // A script plays at its fixed frame time and ends with it; a person plays until they quit.
        scripted = !options.input.empty();
        frameLimit = options.frames;
        if (!frameLimit && scripted) frameLimit = session.PlannedFrames();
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
        input.Feed(events);

        session.RunFrame(scripted ? session.FrameTime() : std::min(measured, MaxFrameTime));

        const bool last = engine.QuitRequested() || (frameLimit && ++frame == *frameLimit);
        // The back buffer is only defined until the swap.
        if (last && !options.screenshot.empty()) engine::render::WritePng(backend.ReadPixels(), options.screenshot);
        window.SwapBuffers();
        return !last;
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
    SessionHooks hooks;
    const engine::platform::QuitSignals quitSignals;
    bool scripted = false;
    std::optional<int> frameLimit;
    int frame = 0;
};

}  // namespace

int RunWindow(const CliOptions& options) {
    if (options.autoplay) throw std::invalid_argument("--autoplay plays without a window: add --headless");
    auto run = std::make_shared<WindowRun>(options);
    engine::platform::RunFrameLoop({
        .frame = [run](float measured) { return run->RunFrame(measured); },
        // The platform may end the process while paused: what the store holds is kept.
        .paused = [run] { run->session.Engine().Store().Save(); },
    });
    return 0;
}

}  // namespace barrage::app
