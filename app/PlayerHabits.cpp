#include "app/PlayerHabits.hpp"

#include <algorithm>
#include <cmath>

namespace barrage::app {
namespace {

// At skill 0: a reaction of 0.6 s to 1.6 s, an aim error of up to 1.5 units plus 1.6 units for every
// unit per second of the tank's speed, one hold in three kept too long, a drag at a quarter of a
// flick, and a finger that lifts while the ring is still 70% open. All scale with the clumsiness, the
// square root of (1 - skill): a player a little short of perfect already loses much of the edge.
constexpr float ReactionSecondsMin = 0.6f, ReactionSecondsSpread = 1.0f;
constexpr float AimErrorStill = 1.5f, AimErrorPerSpeed = 1.6f;
constexpr float HoldTooLongChance = 0.35f;
constexpr float SlowestDrag = 0.25f;
constexpr float LoosestRing = 0.7f;

}  // namespace

PlayerHabits::PlayerHabits(float skill, std::uint64_t seed)
    : _skill(std::clamp(skill, 0.0f, 1.0f)), _clumsiness(std::sqrt(1.0f - _skill)), _random(seed) {}

double PlayerHabits::Uniform() {
    return static_cast<double>(_random() >> 11) * 0x1.0p-53;
}

int PlayerHabits::ReactionFrames(float dt) {
    if (Perfect() || dt <= 0.0f) return 0;
    const float seconds = _clumsiness * (ReactionSecondsMin + ReactionSecondsSpread * static_cast<float>(Uniform()));
    return static_cast<int>(std::lround(seconds / dt));
}

void PlayerHabits::NewShot() {
    if (Perfect()) return;
    // A point uniformly inside the unit disc, so small errors are as likely in every direction.
    const double angle = 2.0 * 3.14159265358979323846 * Uniform();
    const double radius = std::sqrt(Uniform());
    _errorDirection =
        glm::vec2(static_cast<float>(radius * std::cos(angle)), static_cast<float>(radius * std::sin(angle)));
    _holdsTooLong = Uniform() < static_cast<double>(_clumsiness * HoldTooLongChance);
}

glm::vec3 PlayerHabits::AimError(float tankSpeed) const {
    if (Perfect()) return glm::vec3(0.0f);
    const float size = _clumsiness * (AimErrorStill + AimErrorPerSpeed * std::max(tankSpeed, 0.0f));
    return glm::vec3(_errorDirection.x * size, 0.0f, _errorDirection.y * size);
}

float PlayerHabits::MaxAxis(float perfect) const {
    if (Perfect()) return perfect;
    return perfect * (1.0f - (1.0f - SlowestDrag) * _clumsiness);
}

float PlayerHabits::TightFraction(float perfect) const {
    if (Perfect()) return perfect;
    return perfect + (LoosestRing - perfect) * _clumsiness;
}

}  // namespace barrage::app
