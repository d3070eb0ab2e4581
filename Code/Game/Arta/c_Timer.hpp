#pragma once

namespace Code::Game::Arta {

/// The hold clock and the reload clock of the gun.
struct c_Timer {
    /// Seconds left of the hold clock.
    float Time;
    /// The hold clock ran out during the current hold.
    bool TimeIsOver;
    /// Seconds left of the reload clock.
    float timeReload;
    /// The gun is loaded.
    bool isReload;
};

}  // namespace Code::Game::Arta
