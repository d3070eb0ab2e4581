/*
 * Turns the time since the last kick into a displacement from the rest position. Kick starts the
 * clock, Update advances it and Place writes the position until the cycle is over. Awake has to
 * record the rest position first, because each placement starts from it, not from the current
 * position.
 */
#include "engine/animation/Recoil.hpp"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneManager.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/particles/ParticleSystem.hpp"

namespace engine::animation {

void Recoil::Describe(assets::TypeDescriptor<Recoil>& d) {
    d.Field("Distance", &Recoil::_distance)
        .Field("KickTime", &Recoil::_kickTime)
        .Field("ReturnTime", &Recoil::_returnTime);
}

void Recoil::Awake() {
    _rest = GetTransform().LocalPosition();
}

void Recoil::Kick() {
    _sinceKick = 0.0f;
    // Restarted, so a shot fired while the last flash still plays gets a flash of its own.
    for (auto* flash : GetObject().GetComponentsInChildren<particles::ParticleSystem>(true)) {
        flash->Stop(false);
        flash->Play(false);
    }
}

// With the default values, 0.025 s gives 0.6 * 0.025 / 0.05 = 0.3 m on the way out, and 0.275 s
// gives back = 0.5, so 0.3 m again on the way home.
float Recoil::Offset() const {
    if (!_sinceKick) return 0.0f;
    const float t = *_sinceKick;
    if (t < _kickTime) return _distance * t / _kickTime;
    const float back = std::clamp((t - _kickTime) / std::max(_returnTime, 1e-4f), 0.0f, 1.0f);
    // Smooth start and stop on the way home, like a recuperator.
    return _distance * (1.0f - back * back * (3.0f - 2.0f * back));
}

void Recoil::Update() {
    if (!_sinceKick) return;
    *_sinceKick += Time::DeltaTime();
    const bool home = *_sinceKick >= _kickTime + _returnTime;
    Place();
    if (home) _sinceKick.reset();
}

void Recoil::Place() {
    const Transform& t = GetTransform();
    // Rotated into the parent's space, the one local positions are given in.
    const glm::vec3 back = t.LocalRotation() * glm::vec3(0.0f, 0.0f, -1.0f);
    GetTransform().SetLocalPosition(_rest + back * Offset());
}

void KickRecoilOnStart::Start() {
    for (Recoil* recoil : GetObject().Manager().FindAll<Recoil>(false)) recoil->Kick();
}

}  // namespace engine::animation
