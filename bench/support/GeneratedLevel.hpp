// Benchmark support: levels of any number of tanks, generated from the shipped data and loaded through
// the real loader. Every object of a generated level but the tanks and their targets is the shipped
// Level01's; each tank is a copy of Level01's tank tree (ids renumbered, its target reference
// rewritten) with the driving settings of the shipped levels' tanks in turn. Tanks stand on a grid
// that grows backwards from just beyond the aim's reach, so the field's density per tank is the same at
// any count and no tank reaches the game-over line within a benchmark's frames.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "tests/support/TempFolder.hpp"

namespace barrage::bench {

/// The shipped assets folder of the source tree.
std::filesystem::path ShippedAssets();

/// The scene file of a level with `tanks` tanks, built from the scene files under `shippedAssets`.
/// The field is widened to carry every tank; the gun reloads in ReloadSeconds.
nlohmann::json MakeLevelScene(const std::filesystem::path& shippedAssets, int tanks);

/// Seconds from a shot until the gun is loaded again in a generated level: under a second, so that
/// the battle input's release every second fires every time (the shipped levels take 1.1 s).
inline constexpr float ReloadSeconds = 0.9f;

/// A scratch copy of the shipped assets folder with one more scene, SceneKey, of `tanks` tanks, written
/// compact (no indentation). Removed with the object.
class GeneratedAssets {
public:
    static constexpr const char* SceneKey = "Scenes/Generated";

    explicit GeneratedAssets(int tanks);

    const std::filesystem::path& Folder() const { return _assets; }
    std::uintmax_t SceneFileBytes() const;

private:
    testing::TempFolder _scratch;
    std::filesystem::path _assets;
};

}  // namespace barrage::bench
