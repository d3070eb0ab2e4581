#pragma once

#include "engine/assets/TypeDescriptor.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace Code::Game::Arta {

/// A tank's scene parts and its battle state.
struct c_Tank {
    /// The wreck model; inactive until the tank is destroyed.
    engine::Ref<engine::SceneObject> destroyTank;
    /// The intact model.
    engine::Ref<engine::SceneObject> chineseTank;
    /// The root transform (the object with TankSettings).
    engine::Ref<engine::Transform> tankTransform;
    engine::Ref<engine::particles::ParticleSystem> hitParticleSystem;
    engine::Ref<engine::particles::ParticleSystem> explosionParticleSystem;
    /// Pushed when the wreck is shown.
    engine::Ref<engine::physics::Rigidbody> rigidbody;
    /// The tank has been hit.
    bool isDestroyed;
    /// The tank is in its driving phase.
    bool isMove;
    /// The tank has reached the game-over line.
    bool isDroveUpClose;

    /// The fields by the names the trace writes.
    static void Describe(engine::assets::TypeDescriptor<c_Tank>& d) {
        d.Field("destroyTank", &c_Tank::destroyTank)
            .Field("chineseTank", &c_Tank::chineseTank)
            .Field("tankTransform", &c_Tank::tankTransform)
            .Field("hitParticleSystem", &c_Tank::hitParticleSystem)
            .Field("explosionParticleSystem", &c_Tank::explosionParticleSystem)
            .Field("rigidbody", &c_Tank::rigidbody)
            .Field("isDestroyed", &c_Tank::isDestroyed)
            .Field("isMove", &c_Tank::isMove)
            .Field("isDroveUpClose", &c_Tank::isDroveUpClose);
    }
};

}  // namespace Code::Game::Arta
