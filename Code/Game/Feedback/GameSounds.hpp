// The game's sounds, made in code from the synthesiser's building blocks when a level first needs them.
#pragma once

namespace engine::audio {
class Mixer;
}

namespace Code::Game::Feedback {

struct GameSounds {
    static constexpr const char* Shot = "Shot";
    static constexpr const char* Whistle = "Whistle";
    static constexpr const char* GroundExplosion = "GroundExplosion";
    static constexpr const char* TankExplosion = "TankExplosion";
    static constexpr const char* WreckThrown = "WreckThrown";
    /// Loops while tanks drive.
    static constexpr const char* TankEngine = "TankEngine";
    static constexpr const char* Victory = "Victory";
    static constexpr const char* Defeat = "Defeat";
    static constexpr const char* ButtonClick = "ButtonClick";
    /// A release that fired nothing.
    static constexpr const char* RefusedClick = "RefusedClick";

    /// Synthesises every sound into `mixer` unless it has them already.
    static void EnsureRegistered(engine::audio::Mixer& mixer);
};

}  // namespace Code::Game::Feedback
