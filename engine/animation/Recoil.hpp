// Recoil of a gun's barrel, for the eye only: Kick() throws the object back along its own -z axis by
// Distance within KickTime and eases it home over ReturnTime (seconds of frame time), and plays the
// particle systems on it and below it (a muzzle flash). KickRecoilOnStart, on a shell template, kicks
// every active Recoil when a shell appears, so each shot kicks the gun that fired it.
#pragma once

#include <glm/vec3.hpp>
#include <optional>

#include "engine/assets/TypeDescriptor.hpp"
#include "engine/core/Component.hpp"

namespace engine::animation {

class Recoil final : public Component {
public:
    static void Describe(assets::TypeDescriptor<Recoil>& d);

    void Kick();
    /// How far the object is back from where it rests, metres.
    float Offset() const;

    void Awake() override;
    void Update() override;

private:
    void Place();

    float _distance = 0.6f;
    float _kickTime = 0.05f;
    float _returnTime = 0.45f;
    glm::vec3 _rest{0.0f};
    // Seconds since the last kick; empty while at rest.
    std::optional<float> _sinceKick;
};

class KickRecoilOnStart final : public Component {
public:
    static void Describe(assets::TypeDescriptor<KickRecoilOnStart>&) {}
    void Start() override;
};

}  // namespace engine::animation
