// The window front end without a display (SDL's offscreen driver): Level01's opening view written by
// --screenshot must be a real picture of the field, its tank and the HUD, the tank where the framed
// opening view puts it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "engine/cameras/CameraFraming.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/HudElements.hpp"
#include "support/BarrageRun.hpp"
#include "support/TestGame.hpp"

namespace barrage::testing {
namespace {

using nlohmann::json;

struct Rgb {
    int r, g, b;
};

struct Picture {
    int width = 0;
    int height = 0;
    std::unique_ptr<unsigned char, decltype(&stbi_image_free)> pixels{nullptr, &stbi_image_free};

    Rgb At(int x, int y) const {
        const unsigned char* p = pixels.get() + (static_cast<std::size_t>(y) * width + x) * 4;
        return {p[0], p[1], p[2]};
    }
};

int Luma(Rgb c) {
    return (299 * c.r + 587 * c.g + 114 * c.b) / 1000;
}
bool IsGrass(Rgb c) {
    return c.g > c.r && c.g > c.b + 30 && c.r > c.b;
}
bool IsWhite(Rgb c) {
    return c.r > 200 && c.g > 200 && c.b > 200;
}

const json* FindObject(const json& objects, const std::string& name) {
    for (const json& object : objects) {
        if (object.value("name", "") == name) return &object;
        if (object.contains("children"))
            if (const json* found = FindObject(object["children"], name)) return found;
    }
    return nullptr;
}

glm::vec3 Vec(const json& v) {
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

class OffscreenScreenshotTest : public ::testing::Test {
protected:
    TempFolder folder{"window-screenshot"};
    Picture picture;
    json level;

    void SetUp() override {
        std::ifstream(ShippedAssets() / "Scenes" / "Level01.json") >> level;
        const auto png = folder.Path() / "level01.png";
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        const RunResult run = RunBarrage({"--scene", "Level01", "--frames", "30", "--screenshot", png.string(),
                                          "--data-dir", (folder.Path() / "data").string()});
        if (run.exitCode != 0 && (run.errors.find("No GL context") != std::string::npos ||
                                  run.errors.find("SDL has no video") != std::string::npos))
            GTEST_SKIP() << "No GL context here: " << run.errors;
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        int channels = 0;
        picture.pixels.reset(stbi_load(png.c_str(), &picture.width, &picture.height, &channels, 4));
        ASSERT_TRUE(picture.pixels) << "no PNG at " << png;
    }

    // Where a world point of the level shows in the opening view (the Follow camera, framed to the window).
    glm::ivec2 OnScreen(glm::vec3 world) const {
        const json& view = *FindObject(level["objects"], "VCam Follow");
        const glm::vec2 viewport(picture.width, picture.height);
        engine::render::Camera camera;
        camera.position = Vec(view["transform"]["position"]);
        camera.rotation = engine::EulerToQuat(Vec(view["transform"]["rotation"]));
        for (const json& component : view["components"]) {
            if (component["type"] == "VirtualCamera") {
                camera.verticalFovDegrees = component["FieldOfView"].get<float>();
                camera.nearClip = component["NearClip"].get<float>();
            }
            if (component["type"] == "CameraFraming") {
                std::vector<glm::vec3> points;
                for (const json& point : component["Points"]) points.push_back(Vec(point));
                const json& insets = component["ScreenInsets"];
                const glm::vec4 bands(insets[0].get<float>(), insets[1].get<float>(), insets[2].get<float>(),
                                      insets[3].get<float>());
                const glm::vec2 anchor(component["Anchor"][0].get<float>(), component["Anchor"][1].get<float>());
                const auto framed = engine::cameras::FramedPosition(camera, viewport, points,
                                                                    bands * engine::ui::HudScale(viewport), anchor);
                EXPECT_TRUE(framed.has_value());
                if (framed) camera.position = *framed;
            }
        }
        const auto screen = engine::render::WorldToScreen(camera, viewport, world);
        EXPECT_TRUE(screen.has_value());
        return screen ? glm::ivec2(*screen) : glm::ivec2(0);
    }

    // The darkest pixel of a square around `centre`.
    int DarkestAround(glm::ivec2 centre, int radius) const {
        int darkest = 255;
        for (int y = centre.y - radius; y <= centre.y + radius; ++y)
            for (int x = centre.x - radius; x <= centre.x + radius; ++x)
                darkest = std::min(darkest, Luma(picture.At(x, y)));
        return darkest;
    }
};

TEST_F(OffscreenScreenshotTest, TheOpeningViewShowsSkyFieldTankAndHud) {
    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(picture.height, 720);

    // Sky above, grass below: not a blank or single-colour frame.
    const Rgb sky = picture.At(640, 8);
    EXPECT_GT(sky.b, sky.g);
    EXPECT_GT(sky.g, sky.r);

    // The framed opening view puts the gun large in the middle of the lower half; beside it lies grass.
    int grass = 0, beside = 0;
    for (int y = picture.height / 2; y < picture.height * 7 / 10; ++y)
        for (int x = 0; x < picture.width; ++x) {
            if (x > picture.width / 5 && x < picture.width * 4 / 5) continue;
            grass += IsGrass(picture.At(x, y));
            ++beside;
        }
    EXPECT_GT(grass, beside * 7 / 10) << grass << " of " << beside << " pixels";

    // The tank stands out dark against the grass where it stands, and the grass beside it does not.
    const json& tank = *FindObject(level["objects"], "Tank1");
    const glm::ivec2 tankPixel = OnScreen(Vec(tank["transform"]["position"]));
    const int grassLuma = Luma(picture.At(tankPixel.x + 80, tankPixel.y));
    EXPECT_TRUE(IsGrass(picture.At(tankPixel.x + 80, tankPixel.y)));
    EXPECT_LT(DarkestAround(tankPixel, 6), grassLuma * 6 / 10) << "no tank at " << tankPixel.x << ", " << tankPixel.y;
    EXPECT_GT(DarkestAround({tankPixel.x + 80, tankPixel.y}, 6), grassLuma * 8 / 10);

    // "Level 1" in white on its panel docked at the top left (16, 16, 460 x 64), and no white beside it, up
    // to the sound button left of the restart button.
    int labelWhite = 0, besideWhite = 0;
    for (int y = 16; y < 80; ++y) {
        for (int x = 16; x < 256; ++x) labelWhite += IsWhite(picture.At(x, y));
        for (int x = 480; x < 800; ++x) besideWhite += IsWhite(picture.At(x, y));
    }
    EXPECT_GT(labelWhite, 150);
    EXPECT_EQ(besideWhite, 0);
    // Just inside and just above the panel's top edge the same sky lies behind: the panel darkens it.
    EXPECT_LT(Luma(picture.At(144, 22)), Luma(picture.At(144, 8)) * 7 / 10) << "the label's panel is missing";
}

}  // namespace
}  // namespace barrage::testing
