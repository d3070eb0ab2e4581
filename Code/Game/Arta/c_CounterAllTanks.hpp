#pragma once

#include "engine/assets/TypeDescriptor.hpp"

namespace Code::Game::Arta {

struct c_CounterAllTanks {
    /// Number of tanks in the level.
    int allTanks;
    /// Number of tanks destroyed so far.
    int countDestroyedTanks;
    /// The victory has been handled (it is shown once).
    bool isAllTanksDestroyed;

    /// The fields by the names the trace writes.
    static void Describe(engine::assets::TypeDescriptor<c_CounterAllTanks>& d) {
        d.Field("allTanks", &c_CounterAllTanks::allTanks)
            .Field("countDestroyedTanks", &c_CounterAllTanks::countDestroyedTanks)
            .Field("isAllTanksDestroyed", &c_CounterAllTanks::isAllTanksDestroyed);
    }
};

}  // namespace Code::Game::Arta
