// Shared set-up of the system tests: a real engine over the fixture levels of tests/data/levels/arena,
// the level's world reached through its composition root, and frame stepping with exact frame times.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <glm/glm.hpp>
#include <glm/gtx/string_cast.hpp>
#include <string>

#include "Code/Game/Arta/c_ChangeCamera.hpp"
#include "Code/Game/Level/LevelEntryPoint.hpp"
#include "Code/Game/UtilityEnums/Names.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ecs/World.hpp"
#include "tests/support/TestGame.hpp"

namespace barrage::testing::systems {

using Code::Game::UtilityEnums::CameraName;

// Entity numbers of a level, fixed by the order of the init systems.
constexpr int ArtilleryEntity = 0;
constexpr int CameraEntity = 1;
constexpr int ShellEntity = 2;
constexpr int CounterEntity = 3;
constexpr int FirstTankEntity = 4;

/// The game's own frame time.
constexpr float Frame = 1.0f / 60.0f;

inline std::filesystem::path ArenaAssets() {
    return std::filesystem::path(TEST_DATA_DIR) / "data/levels/arena";
}

inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << glm::to_string(actual) << " vs " << glm::to_string(expected);
    EXPECT_NEAR(actual.y, expected.y, tolerance) << glm::to_string(actual) << " vs " << glm::to_string(expected);
    EXPECT_NEAR(actual.z, expected.z, tolerance) << glm::to_string(actual) << " vs " << glm::to_string(expected);
}

class ArenaTest : public ::testing::Test {
protected:
    TestGame game{ArenaAssets()};

    /// Opens a fixture level (Scenes/<name>) and runs its first frame: the set-up, then one idle update.
    void Open(const std::string& scene = "Arena") {
        game.OpenScene("Scenes/" + scene);
        game.Idle(1);
    }

    Code::Game::Level::LevelEntryPoint& EntryPoint() {
        auto* entryPoint = game.Scenes().FindFirst<Code::Game::Level::LevelEntryPoint>();
        if (!entryPoint) throw std::runtime_error("no level entry point is loaded");
        return *entryPoint;
    }
    engine::ecs::World& World() {
        engine::ecs::World* world = EntryPoint().World();
        if (!world) throw std::runtime_error("the level has no world");
        return *world;
    }
    template <class T>
    T& Get(int entity) {
        return World().GetPool<T>().Get(entity);
    }
    template <class T>
    bool Has(int entity) {
        return World().GetPool<T>().Has(entity);
    }
    Code::Game::Arta::c_ChangeCamera& CameraState() { return Get<Code::Game::Arta::c_ChangeCamera>(CameraEntity); }

    /// An object of the loaded scenes by its hierarchy path ("Tanks/Tank2/Wreck").
    engine::SceneObject& Find(const std::string& path) {
        engine::SceneObject* object = game.Scenes().FindByPath(path);
        if (!object) throw std::runtime_error("no object at " + path);
        return *object;
    }
    engine::Transform& At(const std::string& path) { return Find(path).GetTransform(); }

    /// `frames` frames of `seconds` each, with `input` (a release, a key or a click only in the first).
    void Step(int frames, float seconds, engine::InputFrame input = {}) {
        input.frameTime = seconds;
        game.Run(frames, input);
    }
    void HoldFor(int frames, float seconds = Frame, float mouseX = 0.0f, float mouseY = 0.0f) {
        engine::InputFrame input;
        input.pointerHeld = true;
        input.mouseX = mouseX;
        input.mouseY = mouseY;
        Step(frames, seconds, input);
    }
    void ReleaseFor(float seconds = Frame, float mouseX = 0.0f, float mouseY = 0.0f) {
        engine::InputFrame input;
        input.pointerReleased = true;
        input.mouseX = mouseX;
        input.mouseY = mouseY;
        Step(1, seconds, input);
    }

    /// The first still tap: the aiming view comes on.
    void StartBattle() { ReleaseFor(); }

    CameraName ActiveCamera() { return EntryPoint().Cameras()->CurrentlyActiveCamera(); }

    /// Shells fired so far: each shot leaves its copy of the template at the scene root.
    int ShellCount() {
        int count = 0;
        for (engine::SceneObject* root : game.Scenes().ActiveScene().Roots())
            if (root->Name() == "Shell") ++count;
        return count;
    }
};

}  // namespace barrage::testing::systems
