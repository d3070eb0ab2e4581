// Component and settings types the asset tests register, the fixture that owns a registry and a loader
// over tests/engine/assets/data, and a throw-away assets folder for files a test writes itself.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.hpp"
#include "engine/assets/SceneLoader.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "tests/support/TempFolder.hpp"

namespace engine::assets::testing {

/// Hooks of the probes, in the order they ran.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

enum class AimMode { Follow, Fixed, Orbit };

class Gun final : public Component {
public:
    float power = 1.0f;
    static void Describe(TypeDescriptor<Gun>& d) { d.Field("Power", &Gun::power); }
};

class Hero final : public Component {
public:
    float speedMove = 5.0f;
    int lives = 1;
    std::string title = "Rookie";
    bool alive = true;
    glm::vec2 aim{0.0f};
    glm::vec4 colour{1.0f};
    glm::quat facing{1.0f, 0.0f, 0.0f, 0.0f};
    std::shared_ptr<const Prefab> bomb;
    Ref<Gun> gun;
    Ref<SceneObject> target;
    Ref<Transform> muzzle;
    std::vector<glm::vec3> waypoints;
    AimMode mode = AimMode::Follow;

    static void Describe(TypeDescriptor<Hero>& d) {
        d.Field("SpeedMove", &Hero::speedMove)
            .Field("Lives", &Hero::lives)
            .Field("Title", &Hero::title)
            .Field("Alive", &Hero::alive)
            .Field("Aim", &Hero::aim)
            .Field("Colour", &Hero::colour)
            .Field("Facing", &Hero::facing)
            .Field("Bomb", &Hero::bomb)
            .Field("GunRef", &Hero::gun)
            .Field("Target", &Hero::target)
            .Field("Muzzle", &Hero::muzzle)
            .Field("Waypoints", &Hero::waypoints)
            .Enum("Mode", &Hero::mode, {{"Follow", 0}, {"Fixed", 1}, {"Orbit", 2}});
    }
};

/// Writes its hooks to the journal; Awake also notes what it can already see of the scene.
class Probe : public Component {
public:
    std::string label;
    Ref<Probe> peer;

    static void Describe(TypeDescriptor<Probe>& d) { d.Field("Label", &Probe::label).Field("Peer", &Probe::peer); }

    void Awake() override {
        Journal().push_back(label + ".Awake peer=" + (peer ? peer->label : std::string("-")) +
                            " objects=" + std::to_string(GetObject().GetScene().ObjectCount()));
    }
    void OnEnable() override { Journal().push_back(label + ".OnEnable"); }
    void OnDestroy() override { Journal().push_back(label + ".OnDestroy"); }
};

/// Wakes before the others.
class EarlyProbe final : public Probe {
public:
    static void Describe(TypeDescriptor<EarlyProbe>& d) { d.Field("Label", &Probe::label).Field("Peer", &Probe::peer); }
    int ExecutionOrder() const override { return -100; }
};

/// Counts the instances alive, wherever they were made.
class Counted final : public Component {
public:
    static inline int live = 0;
    Counted() { ++live; }
    ~Counted() override { --live; }
};

/// Its construction throws while `armed`: a build that fails after the file was checked.
class Fragile final : public Component {
public:
    static inline bool armed = false;
    Fragile() {
        if (armed) throw std::runtime_error("Fragile refused to be made");
    }
};

struct BuildSettings {
    int levels = 1;
    std::string title = "Untitled";
    glm::vec4 colour{1.0f};
    std::shared_ptr<const Prefab> shell;
    std::vector<int> unlocks;
    bool cheats = false;

    static void Describe(TypeDescriptor<BuildSettings>& d) {
        d.Field("Levels", &BuildSettings::levels)
            .Field("Title", &BuildSettings::title)
            .Field("Colour", &BuildSettings::colour)
            .Field("Shell", &BuildSettings::shell)
            .Field("Unlocks", &BuildSettings::unlocks)
            .Field("Cheats", &BuildSettings::cheats);
    }
};

inline std::filesystem::path DataFolder() {
    return std::filesystem::path(TEST_DATA_DIR) / "engine/assets/data";
}

inline void RegisterTestTypes(ComponentRegistry& registry) {
    registry.RegisterComponent<Gun>("Gun");
    registry.RegisterComponent<Hero>("Hero");
    registry.RegisterComponent<Probe>("Probe");
    registry.RegisterComponent<EarlyProbe>("EarlyProbe");
    registry.RegisterComponent<Counted>("Counted");
    registry.RegisterComponent<Fragile>("Fragile");
    registry.RegisterAsset<BuildSettings>("BuildSettings");
}

/// A registry of the test types and a loader over the data folder.
class LoaderTest : public ::testing::Test {
protected:
    LoaderTest() {
        Log::SetConsoleEnabled(false);
        Journal().clear();
        Fragile::armed = false;
        RegisterTestTypes(registry);
    }
    ~LoaderTest() override { Fragile::armed = false; }

    ComponentRegistry registry;
    SceneLoader loader{AssetPaths(DataFolder()), registry};
};

using barrage::testing::TempFolder;

}  // namespace engine::assets::testing
