#pragma once

#include "engine/assets/TypeDescriptor.hpp"

namespace Code::Game::Arta {

/// Part of the data model; no system uses it.
struct c_CounterTanks {
    int countDestroyedTanks;

    /// The fields by the names the trace writes.
    static void Describe(engine::assets::TypeDescriptor<c_CounterTanks>& d) {
        d.Field("countDestroyedTanks", &c_CounterTanks::countDestroyedTanks);
    }
};

}  // namespace Code::Game::Arta
