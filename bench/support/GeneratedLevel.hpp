// Benchmark support: levels of any number of tanks, generated from the shipped data and loaded through
// the real loader. Every object of a generated level but the tanks and their targets is the shipped
// Level01's; each tank is a copy of Level01's tank tree with the driving settings of the shipped levels'
// tanks in turn and its own target: placed from a template of that tree, or the tree written out
// (ids renumbered, its target reference rewritten). Tanks stand on a grid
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

/// How a generated level holds its tanks: each placed from one tank template (a few hundred bytes per
/// tank), or each one's whole tree written out in the scene file (as the shipped levels do, and as
/// every benchmark but the load's reads them).
enum class TankForm { Placed, WrittenOut };

/// The template placed tanks are copies of: Level01's first tank, with no target.
inline constexpr const char* TankTemplateKey = "Templates/GeneratedTank";
nlohmann::json MakeTankTemplate(const std::filesystem::path& shippedAssets);

/// The scene file of a level with `tanks` tanks, built from the scene files under `shippedAssets`.
/// The field is widened to carry every tank; the gun reloads in ReloadSeconds.
nlohmann::json MakeLevelScene(const std::filesystem::path& shippedAssets, int tanks,
                              TankForm form = TankForm::WrittenOut);

/// Seconds from a shot until the gun is loaded again in a generated level: under a second, so that
/// the battle input's release every second fires every time (the shipped levels take 1.1 s).
inline constexpr float ReloadSeconds = 0.9f;

/// A scratch copy of the shipped assets folder with one more scene, SceneKey, of `tanks` tanks, and the
/// tank template, written compact (no indentation). Removed with the object.
class GeneratedAssets {
public:
    static constexpr const char* SceneKey = "Scenes/Generated";

    explicit GeneratedAssets(int tanks, TankForm form = TankForm::WrittenOut);

    const std::filesystem::path& Folder() const { return _assets; }
    std::uintmax_t SceneFileBytes() const;

private:
    testing::TempFolder _scratch;
    std::filesystem::path _assets;
};

}  // namespace barrage::bench
