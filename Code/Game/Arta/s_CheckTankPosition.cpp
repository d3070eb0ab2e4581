#include "Code/Game/Arta/s_CheckTankPosition.hpp"

#include "Code/Game/Arta/TankLookAhead.hpp"
#include "Code/Game/UtilityEnums/Names.hpp"
#include "Code/VantrelCodeSubmodule/HUD/Screens/DefeatScreen.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/runtime/Engine.hpp"

namespace Code::Game::Arta {
namespace {

constexpr float ReachOfTheLine = 1.0f;

}  // namespace

void s_CheckTankPosition::Run(engine::ecs::SystemGroup&) {
    auto& physics = engine::Engine::Current().Physics();
    TankLookAhead ahead(_filter.Value(), r_TankMove.Value());
    for (int entity : _filter.Value()) {
        ahead.Advance();
        const glm::vec3 position = r_TankMove.Value().Get(entity).tankTransform->Position();
        // A copy: showing the defeat screen runs its hooks, which may query the world and so replace
        // the world's shared results under this walk. Every collider found is on the line's layer.
        const auto lines = physics.OverlapSphere(position, ReachOfTheLine, 1u << UtilityEnums::Layers::GameOverLine);
        for (std::size_t i = 0; i < lines.size(); ++i) CheckPosition();
    }
}

void s_CheckTankPosition::CheckPosition() {
    using VantrelCodeSubmodule::HUD::Screens::DefeatScreen;
    for (int entity : _filter.Value()) {
        c_Tank.Value().Get(entity).isDroveUpClose = true;
        // Shown again only when something else took the front: re-showing it every frame would restart
        // its pop-in for ever and it would never settle at its own scale.
        if (!_screenService.Value()->IsScreenShown<DefeatScreen>()) _screenService.Value()->ShowScreen<DefeatScreen>();
    }
}

}  // namespace Code::Game::Arta
