// Benchmark support: what a benchmarked battle is doing, read from the level's world and scene, so a
// benchmark can show (and check) that the work it timed was the battle it claims.
#pragma once

#include "engine/core/SceneManager.hpp"

namespace Code::Game::Level {
class LevelEntryPoint;
}

namespace barrage::bench {

struct BattleCensus {
    int tanks = 0;
    /// Tanks in their driving phase.
    int driving = 0;
    int destroyed = 0;
    /// Tanks that reached the game-over line: the battle is lost and every tank stands still.
    int atTheLine = 0;
    /// Shells made so far (the game keeps each one after it lands).
    int shells = 0;
    int tweens = 0;
    int pendingWaits = 0;

    /// Reads the level set up by `level`; every count is 0 for a level that was never set up.
    static BattleCensus Take(const Code::Game::Level::LevelEntryPoint& level, const engine::SceneManager& scenes);
};

}  // namespace barrage::bench
