// What every run of the game stands on, in the barrage binary, the tests and the benchmarks alike: the
// type registry, the engine over an assets folder and a data folder, the analytics output, the seeded
// random source and the HUD clicks the input carries.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/ComponentRegistry.hpp"
#include "engine/runtime/Engine.hpp"

namespace barrage::app {

/// Every component and settings-asset type the data files may name: the engine's and the game's.
void RegisterAllTypes(engine::assets::ComponentRegistry& registry);

class GameHost {
public:
    /// The analytics file goes to `dataFolder`, beside the key-value store.
    GameHost(std::filesystem::path assets, std::filesystem::path dataFolder, std::uint64_t seed);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    engine::Engine& Engine() { return *_engine; }
    /// Loads a scene by asset key now, as at the end of a frame, the way a launch opens its first scene.
    /// Rethrows the loader's refusal.
    void OpenScene(const std::string& key);

private:
    engine::assets::ComponentRegistry _registry;  // outlives the engine, which reads it
    std::unique_ptr<engine::Engine> _engine;
};

}  // namespace barrage::app
