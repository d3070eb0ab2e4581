// How a person at a given skill plays, for the autoplay bot: late reactions, aim that misses by more
// the faster the tank, now and then a hold kept too long to fire, a drag slower than a flick, and less
// patience for the ring to narrow. Skill 1 is the perfect bot: no delay, no error, nothing drawn.
// Every draw comes from the habits' own generator, never from the game's random source.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <random>

namespace barrage::app {

class PlayerHabits {
public:
    /// `skill` from 0 (a beginner) to 1 (perfect); `seed` makes a run repeatable.
    PlayerHabits(float skill, std::uint64_t seed);

    bool Perfect() const { return _skill >= 1.0f; }
    float Skill() const { return _skill; }

    /// Frames a person waits before pressing again after a shot or at the start of the battle.
    int ReactionFrames(float dt);
    /// A fresh aim error for the coming shot: where on the ground, relative to the perfect aim point,
    /// the finger will settle for a tank moving at `tankSpeed` world units per second. The direction is
    /// drawn once per shot (`NewShot`); its size follows the tank's speed at the moment.
    glm::vec3 AimError(float tankSpeed) const;
    /// Starts a new shot: draws its aim error direction and whether it is held too long.
    void NewShot();
    /// This shot's hold is kept past the hold time, so it fires nothing.
    bool HoldsTooLong() const { return _holdsTooLong; }
    /// The largest pointer axis the finger reaches in a frame, from the perfect one.
    float MaxAxis(float perfect) const;
    /// How far the ring may still be from its narrowest (as a fraction of its range) when the finger
    /// lifts, from the perfect fraction.
    float TightFraction(float perfect) const;

private:
    double Uniform();

    float _skill;
    float _clumsiness;
    std::mt19937_64 _random;
    glm::vec2 _errorDirection{0.0f};
    bool _holdsTooLong = false;
};

}  // namespace barrage::app
