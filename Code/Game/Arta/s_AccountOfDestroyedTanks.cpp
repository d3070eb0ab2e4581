/*
 * Compares the tank total with the destroyed count on each run and, once they match, shows the
 * victory screen with confetti.
 */
#include "Code/Game/Arta/s_AccountOfDestroyedTanks.hpp"

#include "Code/Game/UtilityEnums/Names.hpp"
#include "Code/VantrelCodeSubmodule/HUD/Screens/VictoryScreen.hpp"
#include "Code/VantrelCodeSubmodule/Services/Effects/EffectService.hpp"

namespace Code::Game::Arta {

void s_AccountOfDestroyedTanks::Run(engine::ecs::SystemGroup&) {
    for (int entity : _filterTank.Value()) {
        Arta::c_CounterAllTanks& counter = c_counterAll.Value().Get(entity);
        // With 3 tanks, a count of 2 is skipped and a count of 3 goes on.
        if (counter.allTanks != counter.countDestroyedTanks || counter.isAllTanksDestroyed) continue;
        // The counts can stay equal on later runs, so without this flag the victory would be shown
        // again each time.
        counter.isAllTanksDestroyed = true;
        _pool.Value()->ShowScreen<VantrelCodeSubmodule::HUD::Screens::VictoryScreen>();
        VantrelCodeSubmodule::Services::Effects::EffectService::Play(UtilityEnums::EffectName::Confetti);
    }
}

}  // namespace Code::Game::Arta
