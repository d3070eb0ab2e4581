// HUD layout: anchors, pivots and offsets in reference pixels scaled by the window's shorter side, docks
// in the safe area that keep neighbours apart, result panels that hide what lies under them, children
// placed in their parent's rectangle, a screen's scale applied about its centre, what is drawn for
// panels, text and rings, and which button a pixel hits.
#include <gtest/gtest.h>

#include <variant>

#include "engine/core/SceneManager.hpp"
#include "engine/render/scene/HudRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/HudElements.hpp"

namespace engine::render {
namespace {

// The shorter side is 720, which gives a scale of 1: in this window reference pixels and window
// pixels are the same.
constexpr glm::vec2 ReferenceWindow{1280.0f, 720.0f};

// Compares each axis on its own with a tolerance of a thousandth of a pixel, since scaling leaves
// rounding errors in the floats.
void ExpectNear(glm::vec2 actual, glm::vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// Builds a small scene and reads back what the renderer would draw for it. GoogleTest makes a new
// fixture for each test, so elements of one test never take up dock space in another.
class HudRendererTest : public ::testing::Test {
protected:
    // Must stay declared before the scene: members are initialised in declaration order and the
    // scene is created from the manager.
    SceneManager manager;
    Scene& scene = manager.CreateScene("Level");

    // Makes an object with a rectangle but nothing visible, which is enough to act as a parent in
    // the layout. Without a parent the object is a root, placed in the window itself.
    SceneObject& AddElement(const std::string& name, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
                            glm::vec2 pivot, SceneObject* parent = nullptr) {
        SceneObject& object = scene.CreateObject(name, parent ? &parent->GetTransform() : nullptr);
        auto& rect = object.AddComponent<ui::HudRect>();
        rect.anchor = anchor;
        rect.offset = offset;
        rect.size = size;
        rect.pivot = pivot;
        return object;
    }

    SceneObject& AddPanel(const std::string& name, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size, glm::vec2 pivot,
                          SceneObject* parent = nullptr) {
        SceneObject& object = AddElement(name, anchor, offset, size, pivot, parent);
        // The panel is what makes the element show up as a HudRect in the draw list. The radius is
        // fixed so that a test can see it scale: 10 becomes 7.5 at a scale of 0.75.
        object.AddComponent<ui::HudPanel>().cornerRadius = 10.0f;
        return object;
    }

    // The order of the calls matters to the tests that dock several elements: the first one at a
    // dock takes the place there and later ones have to give way.
    SceneObject& AddDocked(const std::string& name, ui::HudDock dock, glm::vec2 size, SceneObject* parent = nullptr) {
        SceneObject& object = AddPanel(name, {0.3f, 0.7f}, {55, -33}, size, {0.9f, 0.1f}, parent);
        // Docked, the anchor, offset and pivot given above must not matter.
        object.GetComponent<ui::HudRect>()->dock = dock;
        return object;
    }

    // Runs the whole layout on each call, so a test can change the scene or the window and build
    // again. The items are copied out because the list ends with this function.
    std::vector<HudItem> Build(glm::vec2 window = ReferenceWindow) const {
        HudDrawList list;
        HudRenderer::Build(manager, window, list);
        return list.Items();
    }

    // Keeps the panels alone, in draw order, so an index here counts panels and skips text and
    // rings. HudRect without a qualifier is the drawn rectangle in window pixels, while
    // ui::HudRect is the component it was laid out from.
    std::vector<HudRect> Rects(glm::vec2 window = ReferenceWindow) const {
        std::vector<HudRect> rects;
        for (const HudItem& item : Build(window))
            if (const auto* rect = std::get_if<HudRect>(&item)) rects.push_back(*rect);
        return rects;
    }
};

// Anchor and pivot are fractions, of the parent's rectangle and of the element's own. Offset and
// size are in reference pixels, the expected values in window pixels, with the position at the
// top-left corner.
struct PlacementCase {
    const char* name;
    glm::vec2 anchor, offset, size, pivot;
    glm::vec2 window;
    glm::vec2 expectedPosition, expectedSize;
};

class HudPlacementTest : public HudRendererTest, public ::testing::WithParamInterface<PlacementCase> {};

// The expected corner is anchor * window + (offset - pivot * size) * scale, where the scale is the
// window's shorter side / 720. For TopRight, x is 1280 - 24 - 200 = 1056. For WideAndShort the
// scale is 360 / 720 = 0.5, so x is 800 + 5 - 160 = 645 and y is 180 - 90 = 90.
TEST_P(HudPlacementTest, ARootRectangleIsPlacedInTheWindow) {
    const PlacementCase& c = GetParam();
    AddPanel("Element", c.anchor, c.offset, c.size, c.pivot);
    const auto rects = Rects(c.window);
    // Has to stop the test on a mismatch, since the lines below index the vector.
    ASSERT_EQ(rects.size(), 1u);
    ExpectNear(rects[0].position, c.expectedPosition, "position");
    ExpectNear(rects[0].size, c.expectedSize, "size");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HudPlacementTest,
    ::testing::Values(
        // The level label: top-left anchor and pivot, offset from the corner.
        PlacementCase{"TopLeft", {0, 0}, {24, 20}, {240, 64}, {0, 0}, ReferenceWindow, {24, 20}, {240, 64}},
        // The restart button: its top-right corner 24 px in from the window's.
        PlacementCase{"TopRight", {1, 0}, {-24, 20}, {200, 64}, {1, 0}, ReferenceWindow, {1056, 20}, {200, 64}},
        PlacementCase{
            "Centred", {0.5f, 0.5f}, {0, 0}, {640, 360}, {0.5f, 0.5f}, ReferenceWindow, {320, 180}, {640, 360}},
        // The aim hint: bottom-centre, 30 px up.
        PlacementCase{
            "BottomCentre", {0.5f, 1}, {0, -30}, {620, 60}, {0.5f, 1}, ReferenceWindow, {330, 630}, {620, 60}},
        // Twice the reference height: sizes and offsets double, anchors follow the window.
        PlacementCase{"DoubleHeight", {1, 0}, {-24, 20}, {200, 64}, {1, 0}, {2560, 1440}, {2112, 40}, {400, 128}},
        // A wide, short window: the scale follows the height, its shorter side.
        PlacementCase{
            "WideAndShort", {0.5f, 0.5f}, {10, 0}, {640, 360}, {0.5f, 0.5f}, {1600, 360}, {645, 90}, {320, 180}},
        // A phone held upright: the width is the shorter side, so the restart button keeps to its corner
        // at 360 / 720 of its size instead of growing with the tall window.
        PlacementCase{"TallAndNarrow", {1, 0}, {-24, 20}, {200, 64}, {1, 0}, {360, 800}, {248, 10}, {100, 32}}),
    [](const auto& info) { return std::string(info.param.name); });

// The screen has no panel, so the button is the one thing drawn, yet the screen's rectangle,
// 320..960 by 180..540, is still what the button is placed in.
TEST_F(HudRendererTest, AChildIsPlacedInItsParentsRectangle) {
    SceneObject& screen = AddElement("Screen", {0.5f, 0.5f}, {0, 0}, {640, 360}, {0.5f, 0.5f});
    AddPanel("Button", {0.5f, 1.0f}, {0, -20}, {300, 80}, {0.5f, 1.0f}, &screen);
    const auto rects = Rects();
    ASSERT_EQ(rects.size(), 1u);
    ExpectNear(rects[0].position, {490, 440}, "position");  // x 320 + 320 - 150, bottom 540 - 20
    ExpectNear(rects[0].size, {300, 80}, "size");
}

TEST_F(HudRendererTest, AnObjectWithoutARectanglePassesItsParentsOn) {
    SceneObject& screen = AddElement("Screen", {0, 0}, {100, 100}, {200, 200}, {0, 0});
    // The group has a transform but no ui::HudRect, so the panel below it must be placed in the
    // screen's rectangle, 100..300 on both axes. Its far corner sits at 300, which puts its near
    // one at 250; placed in the window it would start at 1230, 670.
    SceneObject& group = scene.CreateObject("Group", &screen.GetTransform());
    AddPanel("Panel", {1, 1}, {0, 0}, {50, 50}, {1, 1}, &group);
    const auto rects = Rects();
    ASSERT_EQ(rects.size(), 1u);
    ExpectNear(rects[0].position, {250, 250}, "position");
}

TEST_F(HudRendererTest, AScreensScaleShrinksItsSubtreeAboutItsOwnCentre) {
    // The victory screen halfway into its pop-in.
    SceneObject& screen = AddPanel("VictoryScreen", {0.5f, 0.5f}, {0, 0}, {640, 360}, {0.5f, 0.5f});
    // The scale is set on the transform, not on the rectangle, so the layout has to carry it down
    // to the button and its label.
    screen.GetTransform().SetLocalScale({0.75f, 0.75f, 1.0f});
    SceneObject& button = AddPanel("NextButton", {0.5f, 0.5f}, {0, 95}, {300, 84}, {0.5f, 0.5f}, &screen);
    auto& label = button.AddComponent<ui::HudText>();
    label.text = "Next level";
    label.fontSize = 34.0f;

    const auto items = Build();
    // The screen's panel, then the button's panel, then the button's label: a parent comes before
    // its children and a panel before its own text.
    ASSERT_EQ(items.size(), 3u);
    const auto& panel = std::get<HudRect>(items[0]);
    // At 0.75 the 640 x 360 screen shrinks to 480 x 270. Half of that is taken from the window's
    // centre, because the scale leaves the centre where it is.
    ExpectNear(panel.position, {640 - 240, 360 - 135}, "screen position");
    ExpectNear(panel.size, {480, 270}, "screen size");
    EXPECT_NEAR(panel.cornerRadius, 7.5f, 1e-4f);
    const auto& buttonRect = std::get<HudRect>(items[1]);
    // The button's centre moves towards the screen's: 95 px below it becomes 71.25.
    ExpectNear(buttonRect.position + buttonRect.size * 0.5f, {640, 360 + 71.25f}, "button centre");
    ExpectNear(buttonRect.size, {225, 63}, "button size");
    // Text follows the scale through its font size: 34 becomes 25.5.
    EXPECT_NEAR(std::get<HudText>(items[2]).pixelSize, 34.0f * 0.75f, 1e-4f);
}

// The two scales multiply: 2 for the window and 0.5 for the screen give 1, so the panel is drawn
// at 640 x 360. Its centre is that of the large window, (1280, 720), and half the size less gives
// (960, 540).
TEST_F(HudRendererTest, TheWindowScaleAndAScreensScaleCombine) {
    SceneObject& screen = AddPanel("Screen", {0.5f, 0.5f}, {0, 0}, {640, 360}, {0.5f, 0.5f});
    screen.GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
    const auto rects = Rects({2560, 1440});
    ASSERT_EQ(rects.size(), 1u);
    ExpectNear(rects[0].size, {640, 360}, "size");
    ExpectNear(rects[0].position, {960, 540}, "position");
}

TEST_F(HudRendererTest, InactiveObjectsAndTheirSubtreesDrawNothing) {
    SceneObject& screen = AddPanel("DefeatScreen", {0.5f, 0.5f}, {0, 0}, {640, 360}, {0.5f, 0.5f});
    AddPanel("RetryButton", {0.5f, 0.5f}, {0, 95}, {300, 84}, {0.5f, 0.5f}, &screen);
    // Only the parent is switched off. The button keeps its own active state, which is why
    // switching the screen back on brings back both panels.
    screen.SetActive(false);
    EXPECT_TRUE(Build().empty());
    screen.SetActive(true);
    EXPECT_EQ(Build().size(), 2u);
}

TEST_F(HudRendererTest, APanelIsDrawnUnderItsTextAndInHierarchyOrder) {
    SceneObject& label = AddPanel("LevelLabel", {0, 0}, {24, 20}, {240, 64}, {0, 0});
    label.GetComponent<ui::HudPanel>()->color = {0.05f, 0.07f, 0.1f, 0.55f};
    auto& text = label.AddComponent<ui::HudText>();
    text.text = "Level 1";
    text.fontSize = 32.0f;
    text.bold = true;
    AddPanel("RestartButton", {1, 0}, {-24, 20}, {200, 64}, {1, 0});

    const auto items = Build({2560, 1440});
    ASSERT_EQ(items.size(), 3u);
    // Compared exactly: the colour is passed on as it was set, with no arithmetic that could round
    // it.
    EXPECT_EQ(std::get<HudRect>(items[0]).colour, glm::vec4(0.05f, 0.07f, 0.1f, 0.55f));
    const auto& drawn = std::get<HudText>(items[1]);
    EXPECT_EQ(drawn.text, "Level 1");
    EXPECT_TRUE(drawn.bold);
    EXPECT_NEAR(drawn.pixelSize, 64.0f, 1e-4f);
    // Centred: the middle of its top edge, half a line above the rectangle's middle.
    ExpectNear(drawn.position, {48 + 240, 40 + 64 - 32}, "text position");
    // The test never sets an alignment, so this also pins centred text as the default.
    EXPECT_EQ(drawn.align, TextAlign::Centre);
    // The second panel comes after the first one's text, so a later element is drawn over
    // everything of an earlier one. Its x follows from the doubled values, 2560 - 48 - 400 = 2112.
    ExpectNear(std::get<HudRect>(items[2]).position, {2560 - 48 - 400, 40}, "second panel");
}

// Pairs the component's alignment with the one in the draw list. They are separate enums, with
// Center in the first and Centre in the second, so the renderer has to map one to the other.
struct AlignCase {
    const char* name;
    ui::TextAlign align;
    TextAlign expected;
    float expectedX;
};

class HudTextAlignTest : public HudRendererTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(HudTextAlignTest, TextSitsAtTheSideOfItsRectangleItIsAlignedTo) {
    // No panel is added, so the text is the single item.
    auto& text = AddElement("Message", {0, 0}, {100, 50}, {600, 50}, {0, 0}).AddComponent<ui::HudText>();
    text.text = "Every tank destroyed";
    text.fontSize = 30.0f;
    text.align = GetParam().align;
    const auto items = Build();
    ASSERT_EQ(items.size(), 1u);
    const auto& drawn = std::get<HudText>(items[0]);
    EXPECT_EQ(drawn.align, GetParam().expected);
    // The y is the same for each alignment: the rectangle runs from 50 to 100, its middle is 75,
    // and half of the 30 px font size is taken off to get the top of the line. The x is the left
    // edge at 100, the middle at 400 or the right edge at 700.
    ExpectNear(drawn.position, {GetParam().expectedX, 75 - 15}, "position");
}

INSTANTIATE_TEST_SUITE_P(Cases, HudTextAlignTest,
                         ::testing::Values(AlignCase{"Left", ui::TextAlign::Left, TextAlign::Left, 100},
                                           AlignCase{"Center", ui::TextAlign::Center, TextAlign::Centre, 400},
                                           AlignCase{"Right", ui::TextAlign::Right, TextAlign::Right, 700}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudRendererTest, ARingIsDrawnAroundItsRectanglesCentreAtTheWindowScale) {
    // The rectangle gives the ring its centre, not its size: at half scale the rectangle is 50 px
    // wide, which would allow a radius of 25, but the expected one is 20, from the ring's own 40.
    auto& ring = AddElement("Hint", {0.5f, 0.5f}, {0, 0}, {100, 100}, {0.5f, 0.5f}).AddComponent<ui::HudRing>();
    ring.radius = 40.0f;
    ring.thickness = 4.0f;
    const auto items = Build({640, 360});
    ASSERT_EQ(items.size(), 1u);
    const auto& drawn = std::get<render::HudRing>(items[0]);
    ExpectNear(drawn.centre, {320, 180}, "centre");
    EXPECT_NEAR(drawn.outerRadius, 20.0f, 1e-4f);
    EXPECT_NEAR(drawn.thickness, 2.0f, 1e-4f);
}

TEST_F(HudRendererTest, EmptyTextAndDisabledElementsDrawNothing) {
    SceneObject& object = AddPanel("Label", {0, 0}, {0, 0}, {100, 40}, {0, 0});
    // The text is left at its default, so an enabled text component with nothing to say must not
    // add an item.
    object.AddComponent<ui::HudText>();
    // Only the panel component is disabled; the object stays active, so this is a different path
    // from SetActive on the object.
    object.GetComponent<ui::HudPanel>()->SetEnabled(false);
    EXPECT_TRUE(Build().empty());
}

struct DockCase {
    const char* name;
    ui::HudDock dock;
    glm::vec2 window;
    glm::vec2 expectedPosition;
};

class HudDockTest : public HudRendererTest, public ::testing::WithParamInterface<DockCase> {};

// The margin is in reference pixels and scales with the rest. For BottomRight the corner is at
// 1280 - 16 - 200 = 1064 and 720 - 16 - 60 = 644. For HalfScaleTopRight the margin is 8 and the
// element 100 px wide, so x is 1280 - 8 - 100 = 1172. Docks in the middle of an axis use no margin
// there: (1280 - 200) / 2 = 540.
TEST_P(HudDockTest, ADockPinsTheRectangleInsideTheSafeMargin) {
    AddDocked("Element", GetParam().dock, {200, 60});
    const auto rects = Rects(GetParam().window);
    ASSERT_EQ(rects.size(), 1u);
    ExpectNear(rects[0].position, GetParam().expectedPosition, "position");
}

// At 1280 x 720 the scale is 1 and the margin 16; at 720 x 1440 (upright) it is also 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, HudDockTest,
    ::testing::Values(DockCase{"TopLeft", ui::HudDock::TopLeft, ReferenceWindow, {16, 16}},
                      DockCase{"Top", ui::HudDock::Top, ReferenceWindow, {540, 16}},
                      DockCase{"TopRight", ui::HudDock::TopRight, ReferenceWindow, {1064, 16}},
                      DockCase{"Centre", ui::HudDock::Centre, ReferenceWindow, {540, 330}},
                      DockCase{"BottomLeft", ui::HudDock::BottomLeft, ReferenceWindow, {16, 644}},
                      DockCase{"Bottom", ui::HudDock::Bottom, ReferenceWindow, {540, 644}},
                      DockCase{"BottomRight", ui::HudDock::BottomRight, ReferenceWindow, {1064, 644}},
                      DockCase{"UprightBottomRight", ui::HudDock::BottomRight, {720, 1440}, {504, 1364}},
                      DockCase{"HalfScaleTopRight", ui::HudDock::TopRight, {1280, 360}, {1272 - 100, 8}}),
    [](const auto& info) { return std::string(info.param.name); });

// Corner docks grow sideways along their row, away from the corner, while docks in the middle grow
// vertically so that each element stays centred.
TEST_F(HudRendererTest, CornerNeighboursShareTheirRowWhereThereIsRoomAndMiddleOnesStack) {
    AddDocked("Restart", ui::HudDock::TopRight, {200, 64});
    AddDocked("Mute", ui::HudDock::TopRight, {64, 64});
    AddDocked("Hint", ui::HudDock::Bottom, {620, 60});
    AddDocked("Tip", ui::HudDock::Bottom, {400, 40});
    const auto rects = Rects();
    ASSERT_EQ(rects.size(), 4u);
    ExpectNear(rects[0].position, {1064, 16}, "first top-right");
    ExpectNear(rects[1].position, {1064 - 16 - 64, 16}, "second top-right, one margin left of the first");
    ExpectNear(rects[2].position, {330, 644}, "first bottom");
    // The second one is centred for its own width, (1280 - 400) / 2 = 440, and is not lined up
    // with the wider one below it.
    ExpectNear(rects[3].position, {440, 644 - 16 - 40}, "second bottom, one margin above the first");
}

TEST_F(HudRendererTest, ACornerElementWithNoRoomInItsRowWrapsBelowAtItsCorner) {
    // 360 px wide at half scale: the level label (120 px) and the restart button (100 px) leave no room for
    // a sound button (110 px) between them.
    AddDocked("Level", ui::HudDock::TopLeft, {240, 64});
    AddDocked("Restart", ui::HudDock::TopRight, {200, 64});
    AddDocked("Sound", ui::HudDock::TopRight, {220, 64});
    // The scale is 0.5 and the margin 8. The label covers x 8..128 and the restart button
    // 252..352. Beside the button the sound button would cover 134..244, only 6 px from the label
    // and so less than a margin: it just fails to fit.
    const auto rects = Rects({360, 800});
    ASSERT_EQ(rects.size(), 3u);
    // It keeps to the right edge of the safe area, 360 - 8 = 352, and goes one margin below the
    // restart button, which ends at 40.
    ExpectNear(rects[2].position, {352 - 110, 8 + 32 + 8}, "sound, below the restart button");
    // At 1280 x 720 all three share the top row.
    const auto wide = Rects();
    ExpectNear(wide[2].position, {1064 - 16 - 220, 16}, "sound, left of the restart button");
}

TEST_F(HudRendererTest, ATopCentreElementInANarrowWindowMovesBelowTheCornersItWouldCover) {
    // 360 px wide: the two corners (100 px each at half scale) leave no room for a 300 px title between them.
    AddDocked("Level", ui::HudDock::TopLeft, {240, 64});
    AddDocked("Restart", ui::HudDock::TopRight, {200, 80});
    AddDocked("Title", ui::HudDock::Top, {300, 40});
    // Centred, the 150 px title covers x 105..255, so it meets the label, which ends at 128, and
    // also the restart button, which starts at 252.
    const auto rects = Rects({360, 800});
    ASSERT_EQ(rects.size(), 3u);
    // Past the level label (8..40) first, then past the taller restart button (8..48).
    ExpectNear(rects[2].position, {105, 48 + 8}, "title");
    for (std::size_t a = 0; a < rects.size(); ++a)
        for (std::size_t b = a + 1; b < rects.size(); ++b) {
            // Two rectangles are apart if one ends before the other begins on at least one axis.
            // Edges that just touch count as apart.
            const bool apart = rects[a].position.x + rects[a].size.x <= rects[b].position.x ||
                               rects[b].position.x + rects[b].size.x <= rects[a].position.x ||
                               rects[a].position.y + rects[a].size.y <= rects[b].position.y ||
                               rects[b].position.y + rects[b].size.y <= rects[a].position.y;
            EXPECT_TRUE(apart) << a << " and " << b;
        }
}

// The scale of a pop-in affects how a panel is drawn but not the room it reserves, so its
// neighbours stay still while it grows.
TEST_F(HudRendererTest, DocksKeepApartPerParentAndIgnoreAPopInScale) {
    SceneObject& panel = AddDocked("Panel", ui::HudDock::Centre, {640, 360});
    panel.GetTransform().SetLocalScale({0.75f, 0.75f, 1.0f});
    AddDocked("Title", ui::HudDock::Top, {300, 60}, &panel);
    AddDocked("Hint", ui::HudDock::Centre, {100, 100});
    const auto rects = Rects();
    ASSERT_EQ(rects.size(), 3u);
    // The title docks in the panel's own safe area, not against anything outside it.
    ExpectNear(rects[1].position, {640 - 112.5f, 180 + 45 + 12}, "title in the popping panel");
    // The next centred root moves below the panel's full, unscaled rectangle.
    ExpectNear(rects[2].position, {590, 540 + 16}, "hint");
}

TEST_F(HudRendererTest, AShownModalHidesTheElementsMarkedForItAndTheirButtons) {
    SceneObject& restart = AddDocked("Restart", ui::HudDock::TopRight, {200, 64});
    // Hiding is chosen for each element. The level label is not marked, so it has to stay when the
    // modal is shown.
    restart.GetComponent<ui::HudRect>()->hideUnderModal = true;
    ui::Button& restartButton = restart.AddComponent<ui::Button>();
    AddDocked("Level", ui::HudDock::TopLeft, {240, 64});
    SceneObject& victory = AddDocked("Victory", ui::HudDock::Centre, {640, 360});
    victory.AddComponent<ui::HudModal>();
    // Still inactive, so its HudModal must have no effect yet: both corner elements are drawn and
    // the restart button can be hit.
    victory.SetActive(false);

    EXPECT_EQ(Rects().size(), 2u);
    EXPECT_EQ(HudRenderer::ButtonAt(manager, ReferenceWindow, {1100, 40}), &restartButton);

    victory.SetActive(true);
    const auto rects = Rects();
    // The count is the same as before the modal was shown, so the positions below are what prove
    // that the restart button went and the panel came.
    ASSERT_EQ(rects.size(), 2u);
    ExpectNear(rects[0].position, {16, 16}, "the level label stays");
    ExpectNear(rects[1].position, {320, 180}, "the panel");
    // The pixel lies outside the victory panel, which covers x 320..960. The miss therefore comes
    // from the restart button being hidden, not from something lying over it.
    EXPECT_EQ(HudRenderer::ButtonAt(manager, ReferenceWindow, {1100, 40}), nullptr);
}

class HudButtonTest : public HudRendererTest {
protected:
    // With the anchor and pivot at zero, the offset is the button's top-left corner, so for a root
    // button in the reference window the numbers given are its pixels.
    ui::Button& AddButton(const std::string& name, glm::vec2 offset, glm::vec2 size, SceneObject* parent = nullptr) {
        return AddPanel(name, {0, 0}, offset, size, {0, 0}, parent).AddComponent<ui::Button>();
    }
    // Gives null when the pixel hits no button.
    ui::Button* At(glm::vec2 pixel, glm::vec2 window = ReferenceWindow) const {
        return HudRenderer::ButtonAt(manager, window, pixel);
    }
};

// The rectangle covers x 1000..1200 and y 20..84. The lower edge does not belong to it: y 83 hits,
// y 84 misses.
TEST_F(HudButtonTest, APixelHitsTheButtonWhoseRectangleHoldsIt) {
    ui::Button& restart = AddButton("Restart", {1000, 20}, {200, 64});
    EXPECT_EQ(At({1001, 21}), &restart);
    EXPECT_EQ(At({1199, 83}), &restart);
    EXPECT_EQ(At({999, 50}), nullptr);
    EXPECT_EQ(At({1100, 84}), nullptr);
    // At twice the scale the button covers x 2000..2400 and y 40..168.
    EXPECT_EQ(At({2100, 100}, {2560, 1440}), &restart);  // the rectangle scales with the window
}

// Hit testing follows the draw order backwards: the button added later is drawn on top, so it
// takes the pixel where both hold it.
TEST_F(HudButtonTest, TheTopmostButtonWinsWhereButtonsOverlap) {
    ui::Button& under = AddButton("Under", {0, 0}, {400, 400});
    ui::Button& over = AddButton("Over", {100, 100}, {100, 100});
    EXPECT_EQ(At({150, 150}), &over);
    EXPECT_EQ(At({50, 50}), &under);
}

TEST_F(HudButtonTest, InactiveAndDisabledButtonsAreNotHit) {
    ui::Button& under = AddButton("Under", {0, 0}, {400, 400});
    SceneObject& screen = AddElement("Screen", {0, 0}, {0, 0}, {400, 400}, {0, 0});
    ui::Button& retry = AddButton("Retry", {100, 100}, {100, 100}, &screen);
    // The parent is inactive while the button's own state is untouched, so the hit test has to
    // respect the whole chain of parents as drawing does.
    screen.SetActive(false);
    EXPECT_EQ(At({150, 150}), &under);
    screen.SetActive(true);
    // Only the button component is disabled. Its panel is still drawn over the pixel, yet it must
    // not block the button below.
    retry.SetEnabled(false);
    EXPECT_EQ(At({150, 150}), &under);
}

// Hit testing has to use the scaled rectangle. Drawn, the button covers x 527.5..752.5; at full
// size it would cover 490..790 and y 413..497, so the second pixel, (500, 455), tells the two
// apart.
TEST_F(HudButtonTest, APoppingScreensButtonIsHitWhereItIsDrawn) {
    SceneObject& screen = AddElement("VictoryScreen", {0.5f, 0.5f}, {0, 0}, {640, 360}, {0.5f, 0.5f});
    screen.GetTransform().SetLocalScale({0.75f, 0.75f, 1.0f});
    SceneObject& next = AddPanel("NextButton", {0.5f, 0.5f}, {0, 95}, {300, 84}, {0.5f, 0.5f}, &screen);
    ui::Button& button = next.AddComponent<ui::Button>();
    // Drawn 225 x 63 about (640, 431.25).
    EXPECT_EQ(At({640 - 110, 431}), &button);
    EXPECT_EQ(At({640 - 140, 455}), nullptr);  // inside the full-size rectangle only
}

}  // namespace
}  // namespace engine::render
