#pragma once

#include <memory>

#include "engine/assets/TypeDescriptor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/physics/Collider.hpp"

namespace Code::Game::Arta {

/// The player's artillery settings, set in the scene editor; read-only to code.
class HeroSettings final : public engine::Component {
public:
    static void Describe(engine::assets::TypeDescriptor<HeroSettings>& d);

    /// Aim drag speed: world units per second per unit of pointer-axis value.
    float SpeedMove() const { return _speedMove; }
    /// The aim ring's widest scale.
    float DefaultScaleAim() const { return _defaultScaleAim; }
    /// The aim ring's narrowest scale.
    float MinScaleAim() const { return _minScaleAim; }
    /// Seconds a hold may last and still fire on release.
    float TimeBeforeShot() const { return _timeBeforeShot; }
    /// Seconds from a shot until the gun is loaded again.
    float TimeReload() const { return _timeReload; }
    /// The shell template, copied for each shot.
    const std::shared_ptr<const engine::Prefab>& Bomb() const { return _bomb; }
    /// Stored with the scene but read by no code: the game-over line is found by its layer.
    const engine::Ref<engine::physics::Collider>& GameOverCollider() const { return _gameOverCollider; }

private:
    float _speedMove = 0.0f;
    float _defaultScaleAim = 0.0f;
    float _minScaleAim = 0.0f;
    float _timeBeforeShot = 0.0f;
    float _timeReload = 0.0f;
    std::shared_ptr<const engine::Prefab> _bomb;
    engine::Ref<engine::physics::Collider> _gameOverCollider;
};

}  // namespace Code::Game::Arta
