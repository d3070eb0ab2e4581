// Whether lifting the finger now would fire, read from the gun's clocks: the presentation of the shot
// rules (the clocks themselves belong to the shot timer and are only read here).
#pragma once

#include "Code/Game/Arta/c_Timer.hpp"

namespace Code::Game::Feedback {

enum class ShotState {
    /// The gun is still reloading: a release fires nothing.
    Reloading,
    /// Loaded, and a release (or the next hold's release) fires.
    Armed,
    /// The hold clock is out (also before the first release of a battle): a release fires nothing.
    HoldOver,
};

struct ShotReadiness {
    ShotState state = ShotState::HoldOver;
    /// Share of the reload done, 0..1 (1 when loaded).
    float reload = 1.0f;
    /// Share of the hold clock left, 0..1 (1 when not holding).
    float holdLeft = 1.0f;

    bool operator==(const ShotReadiness&) const = default;

    /// From the clocks, the settings' restart values (seconds) and whether the pointer is held.
    static ShotReadiness Read(const Arta::c_Timer& timer, float timeReload, float timeBeforeShot, bool held);
};

}  // namespace Code::Game::Feedback
