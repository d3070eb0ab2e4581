#pragma once

#include "engine/assets/TypeDescriptor.hpp"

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

    /// The fields by the names the trace writes.
    static void Describe(engine::assets::TypeDescriptor<c_Timer>& d) {
        d.Field("Time", &c_Timer::Time)
            .Field("TimeIsOver", &c_Timer::TimeIsOver)
            .Field("timeReload", &c_Timer::timeReload)
            .Field("isReload", &c_Timer::isReload);
    }
};

}  // namespace Code::Game::Arta
