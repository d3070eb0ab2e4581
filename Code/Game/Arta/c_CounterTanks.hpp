#pragma once

namespace Code::Game::Arta {

/// Part of the data model; no system uses it.
struct c_CounterTanks {
    int countDestroyedTanks;
};

}  // namespace Code::Game::Arta
