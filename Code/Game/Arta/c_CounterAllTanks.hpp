#pragma once

namespace Code::Game::Arta {

struct c_CounterAllTanks {
    /// Number of tanks in the level.
    int allTanks;
    /// Number of tanks destroyed so far.
    int countDestroyedTanks;
    /// The victory has been handled (it is shown once).
    bool isAllTanksDestroyed;
};

}  // namespace Code::Game::Arta
