// Benchmark support: the player of a benchmarked battle. A tap starts the battle; then every second
// the pointer is held for half a second, dragging the aim (forward to the edge of its area, and from
// side to side), and released, which fires a shell when the gun is loaded.
#pragma once

#include "engine/input/Input.hpp"

namespace barrage::bench {

class BattleInput {
public:
    /// Frames in one firing cycle: one shell a second at 60 frames a second.
    static constexpr int FramesPerShot = 60;

    /// The input of the next frame.
    engine::InputFrame Next();
    /// Frames handed out so far.
    int Frame() const { return _frame; }

private:
    int _frame = 0;
};

}  // namespace barrage::bench
