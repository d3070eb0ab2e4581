// Every shipped level at the window sizes of upright and turned phones and of desktop screens: its HUD
// elements stay inside the window, apart and readable, result panels stand alone, and the framed views
// show what the player needs clear of the HUD (the gun, the aim's whole reachable rectangle and each
// tank's path to the line while aiming; the gun in front of the tanks in the opening view).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <glm/common.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Code/Game/Arta/AimMarker.hpp"
#include "Code/Game/Arta/HeroSettings.hpp"
#include "Code/Game/Arta/TankSettings.hpp"
#include "Code/VantrelCodeSubmodule/HUD/ScreenService.hpp"
#include "Code/VantrelCodeSubmodule/HUD/Screens/DefeatScreen.hpp"
#include "Code/VantrelCodeSubmodule/HUD/Screens/VictoryScreen.hpp"
#include "engine/cameras/CameraDirector.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/TextLayout.hpp"
#include "engine/render/scene/HudRenderer.hpp"
#include "engine/ui/HudElements.hpp"
#include "support/TestGame.hpp"

namespace barrage::testing {
namespace {

using engine::render::HudBox;
namespace Arta = Code::Game::Arta;
namespace Hud = Code::VantrelCodeSubmodule::HUD;

// One window size to test. The name appears in failure messages, and the pixels are passed to both
// the HUD layout and the camera.
struct WindowSize {
    const char* name;
    glm::vec2 pixels;
    // Turns on the minimum text size check in ExpectSoundLayout. The other layout checks run at
    // every size, whatever this flag says.
    bool phone;
};

const WindowSize Sizes[] = {{"390x844", {390, 844}, true},      {"414x896", {414, 896}, true},
                            {"720x1280", {720, 1280}, true},    {"1280x720", {1280, 720}, false},
                            {"1920x1080", {1920, 1080}, false}, {"2560x1080", {2560, 1080}, false}};

// Text smaller than this many pixels (points, at a phone's logical size) is hard to read on a phone.
constexpr float MinTextPixels = 14.0f;

// Reads the level list from the build settings, so a level added there is tested without a change
// here. If the file can't be opened, the JSON parser throws on the empty input and the calling
// test fails, rather than looping over no levels.
std::vector<std::string> ShippedLevels() {
    nlohmann::json settings;
    std::ifstream(ShippedAssets() / "BuildSettings.json") >> settings;
    return settings["fields"]["Scenes"].get<std::vector<std::string>>();
}

// One laid-out HUD object as LayOut records it, with boxes in window pixels.
struct Element {
    std::string path;
    HudBox box;
    // The outermost laid-out ancestor's box (its own for a top-level element).
    std::string topPath;
    HudBox topBox;
    // Null unless the object has an enabled HudText with a non-empty string; ExpectSoundLayout
    // then skips the text checks. The pointer leads into the live scene, so it must not be used
    // once that component is gone.
    const engine::ui::HudText* text = nullptr;
};

// Picks the elements that are their own outermost ancestor. The result points into the given
// vector, so that vector must outlive it and must not grow meanwhile.
std::vector<const Element*> TopLevel(const std::vector<Element>& elements) {
    std::vector<const Element*> top;
    for (const Element& e : elements)
        if (e.path == e.topPath) top.push_back(&e);
    return top;
}

// The comparisons are strict, so boxes that merely touch count as apart: one spanning x 0 to 10
// and one spanning 10 to 20 fail the test 10 < 10.
bool Overlap(const HudBox& a, const HudBox& b) {
    return a.position.x < b.position.x + b.size.x && b.position.x < a.position.x + a.size.x &&
           a.position.y < b.position.y + b.size.y && b.position.y < a.position.y + a.size.y;
}

// The slack allows for fractions of a pixel from scaling. In a window 390 wide, a right edge at
// 390.4 passes and one at 390.6 fails.
bool Inside(const HudBox& inner, const HudBox& outer, float slack = 0.5f) {
    return inner.position.x >= outer.position.x - slack && inner.position.y >= outer.position.y - slack &&
           inner.position.x + inner.size.x <= outer.position.x + outer.size.x + slack &&
           inner.position.y + inner.size.y <= outer.position.y + outer.size.y + slack;
}

std::string Describe(const HudBox& box) {
    return "(" + std::to_string(box.position.x) + ", " + std::to_string(box.position.y) + ", " +
           std::to_string(box.size.x) + " x " + std::to_string(box.size.y) + ")";
}

class ShippedLevelLayoutTest : public ::testing::Test {
protected:
    engine::render::FontSet fonts = engine::render::FontSet::Load(ShippedAssets() / "fonts");

    // Lays out the HUD of the game's current state for a window of the given size. It runs no
    // frame, so a test can measure one and the same state at several sizes in a row.
    std::vector<Element> LayOut(TestGame& game, glm::vec2 window) const {
        std::vector<Element> elements;
        std::vector<const engine::SceneObject*> stack;
        engine::render::HudRenderer::Layout(game.Scenes(), window,
                                            [&](const engine::SceneObject& object, const HudBox& box) {
                                                // Each element starts as its own top-level element
                                                // and keeps that role unless an ancestor is found
                                                // below. This relies on the layout reporting parents
                                                // before their children, since only earlier elements
                                                // are searched.
                                                Element element{object.Path(), box, object.Path(), box, nullptr};
                                                // The nearest laid-out element that is an ancestor of this one gives
                                                // its top-level box.
                                                for (const Element& earlier : elements)
                                                    if (element.path.rfind(earlier.path + "/", 0) == 0) {
                                                        // Copying the ancestor's already resolved top gives
                                                        // the outermost one whichever ancestor matched. With
                                                        // "A" and "A/B" recorded, "A/B/C" gets "A" from
                                                        // either. The slash in the prefix test keeps
                                                        // "HUD/Aim" from passing as an ancestor of
                                                        // "HUD/AimHUD".
                                                        element.topPath = earlier.topPath;
                                                        element.topBox = earlier.topBox;
                                                        break;
                                                    }
                                                if (const auto* text = object.GetComponent<engine::ui::HudText>();
                                                    text && text->Enabled() && !text->text.empty())
                                                    element.text = text;
                                                elements.push_back(element);
                                            });
        return elements;
    }

    // Checks one layout with EXPECT rather than ASSERT, so a single run reports every faulty
    // element. An empty list passes, which is why callers also check that a known element is
    // present.
    void ExpectSoundLayout(const std::vector<Element>& elements, const WindowSize& size) const {
        const HudBox window{{0, 0}, size.pixels, {1, 1}};
        const std::vector<const Element*> topLevel = TopLevel(elements);
        for (const Element& e : elements) {
            EXPECT_TRUE(Inside(e.box, window)) << e.path << " leaves the window: " << Describe(e.box);
            EXPECT_TRUE(Inside(e.box, e.topBox)) << e.path << " leaves " << e.topPath;
            if (!e.text) continue;
            // The font size is in the HUD's own units, and the box's scale turns it into window
            // pixels. A size of 28 at a scale of 0.5 gives 14, which just meets the phone minimum.
            const float pixels = e.text->fontSize * e.box.pixelScale.y;
            if (size.phone) {
                EXPECT_GE(pixels, MinTextPixels) << e.path << " '" << e.text->text << "'";
            }
            // Measured at the final pixel size, so the result can be compared directly with the
            // box, which is in pixels too.
            const glm::vec2 measured = engine::render::MeasureText(fonts, e.text->text, pixels, e.text->bold);
            EXPECT_LE(measured.x, e.box.size.x + 0.5f) << e.path << " '" << e.text->text << "' is wider than its box";
            EXPECT_LE(measured.y, e.box.size.y + 0.5f) << e.path << " '" << e.text->text << "' is taller than its box";
        }
        // Only top-level elements are compared with each other, because a child is meant to lie
        // over its parent. Starting b after a visits each pair once and never compares an element
        // with itself.
        for (std::size_t a = 0; a < topLevel.size(); ++a)
            for (std::size_t b = a + 1; b < topLevel.size(); ++b)
                EXPECT_FALSE(Overlap(topLevel[a]->box, topLevel[b]->box))
                    << topLevel[a]->path << " " << Describe(topLevel[a]->box) << " overlaps " << topLevel[b]->path
                    << " " << Describe(topLevel[b]->box);
    }

    // Tells whether an element was laid out, by its full path or by the end of it. The slash makes
    // the match start at a whole name: "LevelLabel" finds "HUD/LevelLabel" but not
    // "HUD/OldLevelLabel".
    static bool Has(const std::vector<Element>& elements, const std::string& name) {
        return std::any_of(elements.begin(), elements.end(), [&](const Element& e) {
            return e.path == name || (e.path.size() > name.size() && e.path.ends_with("/" + name));
        });
    }

    // The camera the director places for a window of `window` pixels, from the views in play now.
    static engine::render::Camera Placed(TestGame& game, glm::vec2 window) {
        // A new director for each call means that no camera state is carried over from the window
        // size tested before. The update gets a time step of zero and the current game time, as no
        // frame is run here.
        engine::cameras::CameraDirector director;
        director.SetViewport(window);
        return director.Update(game.Scenes(), 0.0f, engine::Time::GameTime());
    }

    // Lets the level settle, then taps: two held frames and a release. The tests that need the
    // aiming state call this first and then look for AimHUD.
    static void StartBattle(TestGame& game) {
        game.Idle(3);
        game.Hold(2);
        game.Release();
        game.Idle(1);
    }
};

TEST_F(ShippedLevelLayoutTest, HudElementsStayInsideTheWindowApartAndReadableInEveryState) {
    for (const std::string& level : ShippedLevels()) {
        TestGame game;
        game.OpenScene(level);
        auto* screens = game.Scenes().FindFirst<Hud::ScreenService>();
        ASSERT_NE(screens, nullptr) << level;
        struct State {
            const char* name;
            std::function<void()> enter;
        };
        // The states are entered in this order on the same game, each from where the last one left
        // it: aiming follows the opening, and the defeat panel is shown after the victory panel.
        // Reordering them changes what is tested.
        const State states[] = {
            {"opening", [&] { game.Idle(3); }},
            {"aiming", [&] { StartBattle(game); }},
            // Past the pop-in, at the panels' full size.
            {"victory", [&] { screens->ShowScreen<Hud::Screens::VictoryScreen>(), game.Idle(30); }},
            {"defeat", [&] { screens->ShowScreen<Hud::Screens::DefeatScreen>(), game.Idle(30); }},
        };
        for (const State& state : states) {
            state.enter();
            for (const WindowSize& size : Sizes) {
                SCOPED_TRACE(level + " " + state.name + " at " + size.name);
                const std::vector<Element> elements = LayOut(game, size.pixels);
                // Guards against an empty layout, which would pass all of the checks in
                // ExpectSoundLayout.
                EXPECT_TRUE(Has(elements, "LevelLabel"));
                ExpectSoundLayout(elements, size);
            }
        }
    }
}

TEST_F(ShippedLevelLayoutTest, AResultPanelHidesTheHintAndRestartButtonButNotTheLevelLabel) {
    const std::string level = ShippedLevels().front();
    TestGame game;
    game.OpenScene(level);
    StartBattle(game);
    // The hint and the button must be there before a panel opens. Otherwise their absence further
    // down would prove nothing.
    ASSERT_TRUE(Has(LayOut(game, {1280, 720}), "AimHUD"));
    ASSERT_TRUE(Has(LayOut(game, {1280, 720}), "RestartButton"));
    auto* screens = game.Scenes().FindFirst<Hud::ScreenService>();
    for (const char* result : {"VictoryScreen", "DefeatScreen"}) {
        SCOPED_TRACE(result);
        if (std::string(result) == "VictoryScreen")
            screens->ShowScreen<Hud::Screens::VictoryScreen>();
        else
            screens->ShowScreen<Hud::Screens::DefeatScreen>();
        // One frame is enough here because only presence is checked. The layout test above waits
        // 30 frames, as it measures the panels at full size.
        game.Idle(1);
        const std::vector<Element> elements = LayOut(game, {390, 844});
        EXPECT_TRUE(Has(elements, result));
        EXPECT_TRUE(Has(elements, "LevelLabel"));
        EXPECT_FALSE(Has(elements, "AimHUD"));
        EXPECT_FALSE(Has(elements, "RestartButton"));
    }
    // The game screen itself stays shown: R still restarts beneath the panel.
    EXPECT_TRUE(game.Scenes().FindByPath("HUD/GameScreen")->ActiveInHierarchy());
}

// The world points the aiming view must show, from the level's gameplay data: the artillery's box, the
// aim's reachable rectangle at the ring's height and on the ground, and for each tank its box at the
// start and at the line, straight ahead and at the far sides of the stretch it may turn towards (new
// targets lie within two artillery widths of the artillery).
struct PlayArea {
    // The eight corners of the artillery's bounds in world space.
    std::vector<glm::vec3> gun;
    std::vector<glm::vec3> aim;
    // One entry per tank, each with 32 points: eight corners at the start and eight at each of
    // three places on the line.
    std::vector<std::vector<glm::vec3>> tankPaths;
    // Holds the same tanks in the same order as tankPaths, but only the first eight points, since
    // the opening view has to show just the starting places.
    std::vector<std::vector<glm::vec3>> tankStarts;
};

// Gives the eight corners of a box. They are enough to test a whole box on the screen: while all
// of them are in front of the camera, the rest of the box projects between them.
std::vector<glm::vec3> Corners(glm::vec3 min, glm::vec3 max) {
    std::vector<glm::vec3> corners;
    for (float x : {min.x, max.x})
        for (float y : {min.y, max.y})
            for (float z : {min.z, max.z}) corners.emplace_back(x, y, z);
    return corners;
}

// Collects the points from the live scene, so tank starts are where the tanks stand at the time of
// the call. Call it after the frames that lead to the state under test.
PlayArea PlayAreaOf(TestGame& game) {
    PlayArea area;
    auto* hero = game.Scenes().FindFirst<Arta::HeroSettings>();
    auto* heroBox = hero->GetObject().GetComponentInChildren<engine::physics::BoxCollider>(false);
    const auto heroBounds = heroBox->Bounds();
    area.gun = Corners(heroBounds.min, heroBounds.max);
    const glm::vec3 heroPosition = hero->GetTransform().Position();
    // Two artillery widths to either side: an artillery 3 units wide gives a reach of 6, so tanks
    // are tried at the line from 6 left to 6 right of it.
    const float reach = 2.0f * heroBounds.size.x;
    const float lineZ = hero->GameOverCollider()->Bounds().center.z;

    auto* aim = game.Scenes().FindFirst<Arta::AimMarker>();
    const float ringHeight = aim->GetTransform().Position().y;
    // The underside of the artillery's bounds serves as the ground level.
    const float groundHeight = heroBounds.min.y;
    // The clamp limits are taken as symmetric about the world origin, not about the artillery.
    // Limits of 10 and 20 would give x from -10 to 10 and z from -20 to 20.
    area.aim =
        Corners({-aim->ClampPosX(), groundHeight, -aim->ClampPosZ()}, {aim->ClampPosX(), ringHeight, aim->ClampPosZ()});

    for (auto* tank : game.Scenes().FindAll<Arta::TankSettings>()) {
        const auto bounds = tank->GetObject().GetComponent<engine::physics::Collider>()->Bounds();
        const glm::vec3 half = bounds.size * 0.5f;
        std::vector<glm::vec3> path = Corners(bounds.min, bounds.max);
        // Stored before the loop below extends the path, so that it holds the starting corners
        // alone.
        area.tankStarts.push_back(path);
        for (float x : {bounds.center.x, heroPosition.x - reach, heroPosition.x + reach}) {
            // The tank's box is moved without turning or resizing it: its height stays, and its
            // centre is put on the centre of the game-over collider in z.
            const glm::vec3 atLine(x, bounds.center.y, lineZ);
            for (const glm::vec3& corner : Corners(atLine - half, atLine + half)) path.push_back(corner);
        }
        area.tankPaths.push_back(path);
    }
    return area;
}

// The smallest upright rectangle in window pixels around a set of projected world points. The
// extreme starting values make the first projected point set both min and max.
struct ScreenBox {
    glm::vec2 min{1e9f};
    glm::vec2 max{-1e9f};
    bool behind = false;

    void Add(const engine::render::Camera& camera, glm::vec2 window, const std::vector<glm::vec3>& points) {
        for (const glm::vec3& p : points) {
            const auto pixel = engine::render::WorldToScreen(camera, window, p);
            if (!pixel) {
                // A point without a screen position can't widen the rectangle, so the box covers
                // only the remaining points. The aiming test therefore expects this flag to be
                // false as well as checking the box.
                behind = true;
                continue;
            }
            min = glm::min(min, *pixel);
            max = glm::max(max, *pixel);
        }
    }
    // Converts to the HUD's box type so that Inside and Overlap work on world objects too. The
    // scale of 1 is a filler that neither of them reads.
    HudBox AsHudBox() const { return {min, max - min, {1, 1}}; }
};

TEST_F(ShippedLevelLayoutTest, TheAimingViewShowsTheGunTheAimRectangleAndEveryTankPathClearOfTheHud) {
    for (const std::string& level : ShippedLevels()) {
        TestGame game;
        game.OpenScene(level);
        StartBattle(game);
        const PlayArea area = PlayAreaOf(game);
        // Without tanks the path checks would be skipped silently, so a level without any fails
        // here.
        ASSERT_FALSE(area.tankPaths.empty()) << level;
        for (const WindowSize& size : Sizes) {
            SCOPED_TRACE(level + " aiming at " + size.name);
            // The camera and the HUD are both computed for the same window size, which puts
            // projected points and element boxes in one pixel space.
            const engine::render::Camera camera = Placed(game, size.pixels);
            const std::vector<Element> hud = LayOut(game, size.pixels);
            ASSERT_TRUE(Has(hud, "AimHUD"));
            struct Part {
                std::string name;
                // Points into the play area above, which outlives the parts, so the corner lists
                // are not copied.
                const std::vector<glm::vec3>* points;
            };
            std::vector<Part> parts{{"the gun", &area.gun}, {"the aim rectangle", &area.aim}};
            for (std::size_t i = 0; i < area.tankPaths.size(); ++i)
                parts.push_back({"the path of tank " + std::to_string(i + 1), &area.tankPaths[i]});
            for (const Part& part : parts) {
                ScreenBox shown;
                shown.Add(camera, size.pixels, *part.points);
                EXPECT_FALSE(shown.behind) << part.name << " is behind the camera";
                const HudBox box = shown.AsHudBox();
                EXPECT_TRUE(Inside(box, {{0, 0}, size.pixels, {1, 1}}))
                    << part.name << " leaves the window: " << Describe(box);
                // Comparing with top-level boxes is enough, since the layout test holds child
                // elements inside them.
                for (const Element* e : TopLevel(hud))
                    EXPECT_FALSE(Overlap(box, e->box)) << e->path << " covers " << part.name << " " << Describe(box);
            }
        }
    }
}

TEST_F(ShippedLevelLayoutTest, TheOpeningViewShowsTheGunLargeInFrontOfEveryTank) {
    for (const std::string& level : ShippedLevels()) {
        TestGame game;
        game.OpenScene(level);
        // Idle frames without a press keep the game in its opening state.
        game.Idle(3);
        const PlayArea area = PlayAreaOf(game);
        for (const WindowSize& size : Sizes) {
            SCOPED_TRACE(level + " opening at " + size.name);
            const engine::render::Camera camera = Placed(game, size.pixels);
            const std::vector<Element> hud = LayOut(game, size.pixels);
            ScreenBox gun;
            gun.Add(camera, size.pixels, area.gun);
            EXPECT_TRUE(Inside(gun.AsHudBox(), {{0, 0}, size.pixels, {1, 1}}))
                << "the gun: " << Describe(gun.AsHudBox());
            for (std::size_t i = 0; i < area.tankStarts.size(); ++i) {
                ScreenBox tank;
                tank.Add(camera, size.pixels, area.tankStarts[i]);
                const HudBox box = tank.AsHudBox();
                EXPECT_TRUE(Inside(box, {{0, 0}, size.pixels, {1, 1}})) << "tank " << i + 1 << ": " << Describe(box);
                // Screen y grows downwards, so the tank's bottom edge must lie above the gun's top
                // edge, with one pixel of tolerance. With the gun's top at 500, a tank ending at
                // 500.9 passes and one ending at 501 fails.
                for (const Element* e : TopLevel(hud))
                    EXPECT_FALSE(Overlap(box, e->box)) << e->path << " covers tank " << i + 1;
                // In the distance: above the gun on the screen and drawn smaller.
                EXPECT_LT(box.position.y + box.size.y, gun.min.y + 1.0f)
                    << "tank " << i + 1 << " is not beyond the gun";
                // Size is judged by width on the screen alone.
                EXPECT_LT(box.size.x, gun.AsHudBox().size.x) << "tank " << i + 1 << " looks as large as the gun";
            }
        }
    }
}

}  // namespace
}  // namespace barrage::testing
