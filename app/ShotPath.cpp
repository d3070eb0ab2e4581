#include "app/ShotPath.hpp"

#include <algorithm>

namespace barrage::app {
namespace {

// The shell's hit window: the part of its one-second flight in which it can explode.
constexpr float HitWindowStart = 0.7f, FlightEnd = 1.0f;

glm::vec3 OnArc(const ShotArc& arc, float t) {
    const glm::vec3 a = arc.launch + (arc.apex - arc.launch) * t;
    const glm::vec3 b = arc.apex + (arc.landing - arc.apex) * t;
    return a + (b - a) * t;
}

float DistanceToBox(const glm::vec3& point, const engine::physics::Bounds& box) {
    const glm::vec3 nearest = glm::clamp(point, box.min, box.max);
    return glm::length(point - nearest);
}

}  // namespace

bool ShotArcIsClear(const ShotArc& arc, float landingRadius, float hitRadius, float dt,
                    const std::vector<engine::physics::Bounds>& obstacles) {
    if (obstacles.empty() || dt <= 0.0f) return true;
    // The flight clock advances by whole frames, as the game's does.
    float t = 0.0f;
    while ((t += dt) < FlightEnd) {
        if (t <= HitWindowStart) continue;
        const glm::vec3 shell = OnArc(arc, t);
        const float reach = hitRadius + landingRadius * t * t;
        if (std::any_of(obstacles.begin(), obstacles.end(),
                        [&](const engine::physics::Bounds& box) { return DistanceToBox(shell, box) <= reach; }))
            return false;
    }
    return true;
}

}  // namespace barrage::app
