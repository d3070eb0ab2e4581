#include "bench/support/BattleInput.hpp"

namespace barrage::bench {
namespace {

// Frame 0 presses, frame 1 releases: the tap that starts the battle.
constexpr int TapFrames = 2;
constexpr int HoldFrames = 30;
// Pointer axes while held: the aim moves 30 units a second per unit of axis.
constexpr float SideDrag = 0.4f;
constexpr float ForwardDrag = 0.3f;

}  // namespace

engine::InputFrame BattleInput::Next() {
    engine::InputFrame input;
    const int frame = _frame++;
    if (frame < TapFrames) {
        input.pointerHeld = frame == 0;
        input.pointerPressed = frame == 0;
        input.pointerReleased = frame == 1;
        return input;
    }
    const int cycle = (frame - TapFrames) / FramesPerShot;
    const int inCycle = (frame - TapFrames) % FramesPerShot;
    if (inCycle < HoldFrames) {
        input.pointerHeld = true;
        input.pointerPressed = inCycle == 0;
        input.mouseX = cycle % 2 == 0 ? SideDrag : -SideDrag;
        input.mouseY = ForwardDrag;
    } else if (inCycle == HoldFrames) {
        input.pointerReleased = true;
    }
    return input;
}

}  // namespace barrage::bench
