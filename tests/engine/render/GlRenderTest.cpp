// Renders real frames offscreen (SDL's offscreen driver over EGL, Mesa's software rasteriser where
// there is no GPU) and checks the pixels that come back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Errors.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/GlRenderBackend.hpp"
#include "engine/render/Primitives.hpp"

namespace engine::render {
namespace {

constexpr int Width = 480;
constexpr int Height = 320;
// Also serves as the sky colour in SetUp. Its red is about 140 of 255, which the HUD test relies
// on to tell sky from white.
const glm::vec4 ClearColour{0.55f, 0.70f, 0.85f, 1.0f};
// Green over red over blue is the order IsGround looks for; a change here has to keep it.
const glm::vec4 GroundColour{0.45f, 0.50f, 0.28f, 1.0f};
// The way to the origin is (0, -16, 12), so the camera stands exactly 20 units from the point it
// looks at.
const glm::vec3 CameraPosition{0.0f, 16.0f, -12.0f};

// Gives each test its own window, back end, ground and box mesh, so tests may change the camera,
// light and instances freely. The usual path is AddBox, Render, ReadPixels, then PixelAt to look
// up a world point in the image.
class GlRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Keep a driver the caller chose (SDL_VIDEODRIVER=x11 under Xvfb), else render without a display.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // Only window creation is inside the try, so a machine without GL skips the test while a
        // fault in the back end fails it. TearDown still runs after a skip, when both members are
        // empty and resetting them does nothing.
        try {
            _window.emplace(platform::Window::Create("render test", Width, Height, false));
        } catch (const EngineError& error) {
            GTEST_SKIP() << "No GL context here: " << error.what();
        }
        // From here on a failure is the back end's own: fonts, shaders, framebuffers.
        _backend = std::make_unique<GlRenderBackend>();
        // PixelAt repeats this position, rotation, field of view and clip range, so change both
        // together or the lookups miss their targets.
        _backend->SetCamera(CameraPosition, glm::quatLookAtLH(glm::normalize(-CameraPosition), glm::vec3(0, 1, 0)),
                            50.0f, 0.5f, 100.0f);
        _backend->SetDirectionalLight({0.3f, -1.0f, 0.4f}, {1.0f, 0.97f, 0.9f}, 0.9f);
        _backend->SetShadowRegion({{-20.0f, -1.0f, -20.0f}, {20.0f, 5.0f, 20.0f}});
        // A sky of one colour, so what shows through is known; the sky's own test sets a gradient.
        const glm::vec3 sky(ClearColour);
        // Fog starts at 150, beyond the far clip distance of 100, so it does not tint the colours
        // that the tests compare.
        _backend->SetAtmosphere({sky, sky, sky, 150.0f, 400.0f});
        _ground = _backend->CreateInstance(_backend->CreateMesh(Primitives::Plane()), {GroundColour});
        _backend->SetInstanceTransform(_ground, glm::scale(glm::mat4(1.0f), {40.0f, 1.0f, 40.0f}));
        _box = _backend->CreateMesh(Primitives::Box());
    }

    // The back end goes first because its GL objects can only be released while the window's
    // context still exists.
    void TearDown() override {
        _backend.reset();
        _window.reset();
    }

    // Scales first and then moves. The other order would multiply the centre by the size as well.
    InstanceHandle AddBox(glm::vec3 centre, float size, const Material& material) {
        const InstanceHandle box = _backend->CreateInstance(_box, material);
        _backend->SetInstanceTransform(box, glm::scale(glm::translate(glm::mat4(1.0f), centre), glm::vec3(size)));
        return box;
    }

    // Runs one whole frame in the order the back end expects. ReadPixels afterwards returns this
    // frame, until the next Render replaces it.
    FrameStats Render(const HudDrawList& hud = {}, std::span<const ParticleQuad> particles = {}) {
        _backend->BeginFrame(Width, Height, ClearColour);
        _backend->SubmitHud(hud);
        _backend->SubmitParticles(particles);
        return _backend->EndFrame();
    }

    // The frame's pixel where `world` lands.
    glm::u8vec4 PixelAt(const Image& image, glm::vec3 world) const {
        // Projects with the camera from SetUp. A test that calls SetCamera itself has to read the
        // image by pixel coordinates instead.
        Camera camera;
        camera.position = CameraPosition;
        camera.rotation = glm::quatLookAtLH(glm::normalize(-CameraPosition), glm::vec3(0, 1, 0));
        camera.verticalFovDegrees = 50.0f;
        camera.nearClip = 0.5f;
        camera.farClip = 100.0f;
        // Screen y and image rows both count down from the top, so the position is used without a
        // flip. The casts pick the pixel that contains the point.
        const std::optional<glm::vec2> screen = WorldToScreen(camera, {Width, Height}, world);
        EXPECT_TRUE(screen.has_value());
        return image.At(static_cast<int>(screen->x), static_cast<int>(screen->y));
    }

    static bool IsRed(glm::u8vec4 p) { return p.x > 120 && p.y < 70 && p.z < 70; }
    static bool IsBlue(glm::u8vec4 p) { return p.z > 120 && p.x < 70 && p.y < 70; }
    // Lit ground keeps the hue of its base colour: green over red over blue, neither black nor white.
    static bool IsGround(glm::u8vec4 p) { return p.y > p.x && p.x > p.z && p.y > 60 && p.y < 250; }

    // Members are destroyed in reverse order, so declaring the window first also keeps the context
    // alive longer than the back end.
    std::optional<platform::Window> _window;
    std::unique_ptr<GlRenderBackend> _backend;
    // Counts in the statistics too: one instance, two triangles, and a draw in both the shadow and
    // the main pass while it is visible.
    InstanceHandle _ground;
    MeshHandle _box;
};

TEST_F(GlRenderTest, SceneWithHudDrawsBoxGroundAndText) {
    AddBox({0.0f, 1.0f, 0.0f}, 2.0f, {{0.85f, 0.1f, 0.08f, 1.0f}});
    HudDrawList hud;
    hud.AddRect({{8.0f, 8.0f}, {150.0f, 48.0f}, {0.0f, 0.0f, 0.0f, 0.55f}, 8.0f});
    hud.AddText({{18.0f, 16.0f}, "Level 1", 30.0f, {1.0f, 1.0f, 1.0f, 1.0f}, TextAlign::Left, true});
    const FrameStats stats = Render(hud);
    const Image image = _backend->ReadPixels();
    WritePng(image, std::filesystem::path(::testing::TempDir()) / "render_scene.png");

    ASSERT_EQ(image.width, Width);
    ASSERT_EQ(image.height, Height);
    // The window of 20 by 20 holds 400 pixels, so 300 leaves room for edges and shading.
    int redNearCentre = 0;
    for (int y = Height / 2 - 10; y < Height / 2 + 10; ++y) {
        for (int x = Width / 2 - 10; x < Width / 2 + 10; ++x) {
            redNearCentre += IsRed(image.At(x, y)) ? 1 : 0;
        }
    }
    EXPECT_GT(redNearCentre, 300) << "the box straight ahead of the camera fills the screen centre";
    EXPECT_TRUE(IsGround(PixelAt(image, {-6.0f, 0.0f, -3.0f})));
    EXPECT_TRUE(IsGround(PixelAt(image, {7.0f, 0.0f, 6.0f})));

    // Scans the top-left block and its mirror image at the bottom. Bright pixels in the second one
    // would mean that the HUD or the rows read back are upside down.
    int brightInHud = 0;
    int brightBelowHud = 0;
    for (int y = 0; y < 56; ++y) {
        for (int x = 0; x < 160; ++x) {
            const glm::u8vec4 p = image.At(x, y);
            brightInHud += p.x > 220 && p.y > 220 && p.z > 220 ? 1 : 0;
            const glm::u8vec4 q = image.At(x, Height - 1 - y);
            brightBelowHud += q.x > 220 && q.y > 220 && q.z > 220 ? 1 : 0;
        }
    }
    EXPECT_GT(brightInHud, 150) << "white text in the top-left panel (top row first)";
    EXPECT_EQ(brightBelowHud, 0);
    // This pixel is inside the panel's rounded corner and left of the text, which starts at x =
    // 18. Black at 0.55 opacity leaves 45 percent of what is behind, under the limit of 60.
    const glm::u8vec4 panel = image.At(12, 50);
    EXPECT_LT(panel.x, ClearColour.x * 255.0f * 0.6f) << "the translucent dark panel darkens what is behind";
    EXPECT_EQ(stats.drawCalls, 6) << "box and ground, each in the shadow and main pass, the sky and the HUD";
}

TEST_F(GlRenderTest, HudShapesHaveRoundCornersHolesAndCentredText) {
    // Leaves plain sky behind the shapes and takes the ground's two draws out of the count.
    _backend->SetInstanceVisible(_ground, false);
    const glm::vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
    HudDrawList hud;
    // Covers x 20 to 140 and y 20 to 80. The corner's circle is centred on (40, 40), so (22, 22)
    // is about 25 away, outside the radius of 20.
    hud.AddRect({{20.0f, 20.0f}, {120.0f, 60.0f}, white, 20.0f});
    // The checks on this ring lie straight above its centre: 36 away is in the band, 46 is outside
    // it.
    hud.AddRing({{300.0f, 60.0f}, 40.0f, 8.0f, white});
    hud.AddRing({{400.0f, 60.0f}, 10.0f, 0.0f, white});
    hud.AddText({{240.0f, 200.0f}, "Restart", 40.0f, white, TextAlign::Centre, true});
    const FrameStats stats = Render(hud);
    const Image image = _backend->ReadPixels();
    const auto isWhite = [&](int x, int y) { return image.At(x, y) == glm::u8vec4(255, 255, 255, 255); };
    const auto isSky = [&](int x, int y) { return image.At(x, y).x < 160; };

    EXPECT_EQ(stats.drawCalls, 2) << "the sky, and the whole HUD in one draw";
    EXPECT_TRUE(isWhite(80, 50));
    EXPECT_TRUE(isWhite(22, 50)) << "straight edges reach the rectangle's side";
    EXPECT_TRUE(isSky(22, 22)) << "the corner is rounded off";
    EXPECT_TRUE(isSky(145, 50));
    EXPECT_TRUE(isWhite(300, 24)) << "inside the ring's band";
    EXPECT_TRUE(isSky(300, 60)) << "the ring's hole";
    EXPECT_TRUE(isSky(300, 14));
    EXPECT_TRUE(isWhite(400, 60)) << "a ring without thickness is a disc";

    // Centred text: its ink spreads evenly about x = 240.
    int left = Width;
    // The bounds start crossed so that the first bright pixel sets both. With no text at all their
    // middle would still be 240, but the width would be -480, which the second check below
    // rejects.
    int right = 0;
    for (int y = 200; y < 240; ++y) {
        for (int x = 0; x < Width; ++x) {
            if (image.At(x, y).x > 200) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    // Uses the same size and flag as the AddText call, as the two widths are comparable only then.
    const float measured = _backend->MeasureText("Restart", 40.0f, true).x;
    EXPECT_NEAR((left + right) / 2.0f, 240.0f, 4.0f);
    EXPECT_NEAR(static_cast<float>(right - left), measured, 8.0f);
}

TEST_F(GlRenderTest, ShadowFallsAlongTheLightDirection) {
    // Stands on the ground and spans -1.5 to 1.5 in x. The light moves 0.3 in x per unit it falls,
    // so from the top at height 3 the shadow reaches x = 2.4.
    const InstanceHandle box = AddBox({0.0f, 1.5f, 0.0f}, 3.0f, {{0.85f, 0.1f, 0.08f, 1.0f}});
    Render();
    const Image image = _backend->ReadPixels();
    // The light travels along +x and +z as it falls: the shadow lies on that side of the box (it
    // reaches 0.9 past the box along x), the ground on the other side is lit.
    const glm::u8vec4 shadowed = PixelAt(image, {2.0f, 0.0f, 0.5f});
    const glm::u8vec4 lit = PixelAt(image, {-2.0f, 0.0f, 0.5f});
    // The addition is done in int, so a bright channel cannot wrap round at 255.
    EXPECT_LT(shadowed.y + 30, lit.y);
    EXPECT_TRUE(IsGround(lit));

    Material noShadow{{0.85f, 0.1f, 0.08f, 1.0f}};
    noShadow.castsShadows = false;
    _backend->SetInstanceMaterial(box, noShadow);
    const FrameStats stats = Render();
    // With the shadow gone, flat ground under one directional light has the same colour at both
    // spots, so exact equality is expected.
    EXPECT_EQ(PixelAt(_backend->ReadPixels(), {2.0f, 0.0f, 0.5f}), lit);
    EXPECT_EQ(stats.shadowDrawCalls, 1) << "only the ground is left to cast";
}

TEST_F(GlRenderTest, TranslucentInstancesBlendOverWhatIsBehind) {
    const InstanceHandle box = AddBox({0.0f, 1.0f, 0.0f}, 2.0f, {{0.1f, 0.2f, 0.95f, 1.0f}, 0.0f, true});
    // Renders once without the pane to get the ground's own colour at the spot where the pane will
    // stand.
    Render();
    const glm::u8vec4 ground = PixelAt(_backend->ReadPixels(), {-4.0f, 0.0f, 0.0f});
    const InstanceHandle pane = AddBox({-4.0f, 0.5f, 0.0f}, 1.0f, {{1.0f, 1.0f, 1.0f, 0.5f}, 0.0f, true});
    const FrameStats stats = Render();
    const glm::u8vec4 behindPane = PixelAt(_backend->ReadPixels(), {-4.0f, 0.0f, 0.0f});
    EXPECT_EQ(stats.drawCalls, 5) << "the sky, ground twice, the opaque box and the blended pane";
    // Half-opaque white gives the mean of ground and 255: a channel of 100 becomes 177. Blending a
    // second layer, such as the pane's back faces, would give about 216 and fail.
    for (int channel = 0; channel < 3; ++channel) {
        EXPECT_NEAR(behindPane[channel], (ground[channel] + 255) / 2, 3) << "channel " << channel;
    }
    // Checks the top of the opaque box, which uses the same mesh and must not be blended.
    EXPECT_TRUE(IsBlue(PixelAt(_backend->ReadPixels(), {0.0f, 2.0f, 0.0f})));
    _backend->DestroyInstance(pane);
    _backend->DestroyInstance(box);
}

TEST_F(GlRenderTest, InstancesOfOneMeshShareADrawPerMaterialKind) {
    std::vector<InstanceHandle> boxes;
    // Lays out ten columns 1.6 apart in x and ten rows 1.0 apart in z, centred on the origin. At
    // size 0.6 the boxes do not touch, and their tops are at height 0.7.
    for (int i = 0; i < 100; ++i) {
        const glm::vec3 centre(static_cast<float>(i % 10) * 1.6f - 7.2f, 0.4f,
                               static_cast<float>(i / 10) * 1.0f - 4.5f);
        // Every other row unlit blue: a second batch of the same mesh.
        const bool unlit = (i / 10) % 2 == 1;
        boxes.push_back(AddBox(
            centre, 0.6f, unlit ? Material{{0.1f, 0.2f, 0.9f, 1.0f}, 0.0f, true} : Material{{0.9f, 0.1f, 0.1f, 1.0f}}));
    }
    const FrameStats stats = Render();
    const Image image = _backend->ReadPixels();
    EXPECT_EQ(stats.instancesDrawn, 101);
    EXPECT_EQ(stats.drawCalls, 6) << "the sky; lit boxes and ground in both passes; unlit boxes cast no shadow";
    EXPECT_EQ(stats.shadowDrawCalls, 2);
    // Twelve triangles per box and two for the ground make 1202. The shadow pass and the sky are
    // not counted.
    EXPECT_EQ(stats.trianglesDrawn, 100 * 12 + 2);
    // Instances at both ends of each batch are drawn where their transforms put them.
    EXPECT_TRUE(IsRed(PixelAt(image, {-7.2f, 0.7f, -4.5f})));
    EXPECT_TRUE(IsRed(PixelAt(image, {7.2f, 0.7f, 3.5f})));
    EXPECT_TRUE(IsBlue(PixelAt(image, {-7.2f, 0.7f, -3.5f})));
    EXPECT_TRUE(IsBlue(PixelAt(image, {7.2f, 0.7f, 4.5f})));

    for (std::size_t i = 0; i < boxes.size(); i += 2) {
        _backend->SetInstanceVisible(boxes[i], false);
    }
    // Index 1 is odd and so still visible. The 50 odd boxes drop to 49, and the ground makes 50
    // instances.
    _backend->DestroyInstance(boxes[1]);
    const FrameStats fewer = Render();
    EXPECT_EQ(fewer.instancesDrawn, 50);
    EXPECT_TRUE(IsGround(PixelAt(_backend->ReadPixels(), {-7.2f, 0.0f, -4.5f})));
}

TEST_F(GlRenderTest, PointLightsBrightenTheGroundAndOnlyEightAreShaded) {
    Render();
    const glm::vec3 spot(-5.0f, 0.0f, 2.0f);
    const glm::u8vec4 before = PixelAt(_backend->ReadPixels(), spot);
    std::vector<PointLightHandle> lights;
    // Ten lights exceed the limit of eight. They stand 1 above the spot and 0.1 apart, so
    // whichever eight are chosen, the spot gets brighter.
    for (int i = 0; i < 10; ++i) {
        lights.push_back(_backend->CreatePointLight(spot + glm::vec3(static_cast<float>(i) * 0.1f, 1.0f, 0.0f),
                                                    {1.0f, 0.6f, 0.2f}, 4.0f, 0.4f));
    }
    const FrameStats stats = Render();
    const glm::u8vec4 after = PixelAt(_backend->ReadPixels(), spot);
    EXPECT_EQ(stats.pointLightsShaded, 8);
    // Red is compared because it is the strongest channel of the light's colour.
    EXPECT_GT(after.x, before.x + 40);

    for (const PointLightHandle light : lights) {
        _backend->SetPointLightEnabled(light, false);
    }
    const FrameStats off = Render();
    EXPECT_EQ(off.pointLightsShaded, 0);
    // Disabled lights must leave nothing behind, so the pixel has to match the first frame
    // exactly.
    EXPECT_EQ(PixelAt(_backend->ReadPixels(), spot), before);
}

TEST_F(GlRenderTest, ParticlesAreBlendedSpritesInOneDraw) {
    const std::vector<ParticleQuad> particles{
        {{-3.0f, 1.0f, 0.0f}, 1.5f, {1.0f, 0.9f, 0.1f, 1.0f}},
        {{3.0f, 1.0f, 0.0f}, 1.5f, {1.0f, 0.9f, 0.1f, 0.5f}},
    };
    const FrameStats stats = Render({}, particles);
    const Image image = _backend->ReadPixels();
    EXPECT_EQ(stats.particlesDrawn, 2);
    EXPECT_EQ(stats.drawCalls, 4) << "the sky, ground in two passes and one draw for all particles";
    const glm::u8vec4 opaque = PixelAt(image, particles[0].position);
    const glm::u8vec4 half = PixelAt(image, particles[1].position);
    // The colour should arrive unlit, at about (255, 229, 25); the limits leave a little room for
    // the sprite's shape.
    EXPECT_GT(opaque.x, 240);
    EXPECT_GT(opaque.y, 215);
    EXPECT_LT(opaque.z, 60);
    EXPECT_LT(half.x, opaque.x) << "half alpha lets the ground through";
    // Half of full red alone gives about 128, so anything above that comes from the ground.
    EXPECT_GT(half.x, 128);
}

TEST_F(GlRenderTest, AdditiveAndGroundParticlesShareTheDrawAndLightOrMarkTheGround) {
    // Only half red, so the additive sprite can add to the ground's red without the channel being
    // full from the start.
    const glm::vec4 dimRed{0.5f, 0.0f, 0.0f, 1.0f};
    ParticleQuad additive{{-3.0f, 0.5f, 0.0f}, 1.5f, dimRed};
    additive.additive = true;
    ParticleQuad covering{{3.0f, 0.5f, 0.0f}, 1.5f, dimRed};
    // Lifted 0.02 above the plane so that it does not fight with the ground for depth. The clear
    // spot checked later is 2.5 from its centre, more than its size of 2.
    ParticleQuad mark{{0.0f, 0.02f, 4.0f}, 2.0f, {0.0f, 0.0f, 0.0f, 1.0f}};
    mark.onGround = true;
    const std::vector<ParticleQuad> particles{additive, covering, mark};
    const FrameStats stats = Render({}, particles);
    const Image image = _backend->ReadPixels();
    EXPECT_EQ(stats.drawCalls, 4) << "the sky, ground in two passes and one draw for all three kinds";
    const glm::u8vec4 added = PixelAt(image, additive.position);
    const glm::u8vec4 covered = PixelAt(image, covering.position);
    EXPECT_GT(added.y, 60) << "adding red keeps the ground's green";
    EXPECT_LT(covered.y, 10) << "covering red hides it";
    EXPECT_GT(added.x, covered.x);
    const glm::u8vec4 marked = PixelAt(image, mark.position);
    EXPECT_LT(marked.x + marked.y + marked.z, 15) << "the mark lies on the ground where it was left";
    EXPECT_TRUE(IsGround(PixelAt(image, {0.0f, 0.0f, 6.5f}))) << "and no further than its size";
}

// Replaces the fixture's flat sky, distant fog and camera, so pixels are picked by row: looking
// level puts the horizon at row 160, the middle of the frame.
TEST_F(GlRenderTest, TheSkyRunsFromHorizonToZenithAndFogHidesTheFarGround) {
    const glm::vec3 zenith{0.1f, 0.2f, 0.9f}, horizon{0.9f, 0.9f, 0.9f}, fog{0.6f, 0.3f, 0.1f};
    _backend->SetAtmosphere({zenith, horizon, fog, 10.0f, 40.0f});
    // The larger ground runs far past the fog's end at 40, so ground in full fog is visible below
    // the horizon.
    _backend->SetInstanceTransform(_ground, glm::scale(glm::mat4(1.0f), {400.0f, 1.0f, 400.0f}));
    // Standing on the ground looking level along +z, the horizon across the middle of the frame.
    const glm::vec3 eye{0.0f, 2.0f, -20.0f};
    _backend->SetCamera(eye, glm::quatLookAtLH(glm::vec3(0, 0, 1), glm::vec3(0, 1, 0)), 50.0f, 0.5f, 300.0f);
    _backend->SetDirectionalLight({0.0f, -1.0f, -0.2f}, {1.0f, 1.0f, 1.0f}, 0.9f);
    Render();
    const Image image = _backend->ReadPixels();
    const glm::u8vec4 top = image.At(Width / 2, 2);
    const glm::u8vec4 nearHorizon = image.At(Width / 2, Height / 2 - 6);
    EXPECT_GT(top.z, top.x + 60) << "high up the sky is the zenith's blue";
    EXPECT_GT(nearHorizon.x, top.x + 60) << "towards the horizon it pales";
    // Allows each channel to be up to 20 of 255 away from the colour.
    const auto near = [](glm::u8vec4 p, glm::vec3 c) {
        return std::abs(p.x - c.x * 255.0f) < 20.0f && std::abs(p.y - c.y * 255.0f) < 20.0f &&
               std::abs(p.z - c.z * 255.0f) < 20.0f;
    };
    // The focal length is 160 / tan(25 degrees), about 343 pixels. From 2 units up, 12 rows below
    // the horizon is ground about 57 away, past the fog's end.
    EXPECT_TRUE(near(image.At(Width / 2, Height / 2 + 12), fog)) << "ground far beyond the fog's end is all fog";
    // This row is 157 below the horizon, ground about 4.4 ahead and nearer than the fog's start at
    // 10.
    EXPECT_FALSE(near(image.At(Width / 2, Height - 3), fog)) << "the ground at the camera's feet is not fogged";
}

}  // namespace
}  // namespace engine::render
