// The autoplay bot: an input source that plays the levels the way a person does. It only sends what a
// finger and a keyboard send (pointer axes, held / released, keys, HUD clicks by object name) and only
// looks at what the screen shows: the aim ring, the living tanks, the obstacles over the field, the aim
// HUD and the result screens. Its habits set how well it plays (PlayerHabits; perfect by default). It
// never draws from the game's random source, so a recording of its input replays the same game.
#pragma once

#include <algorithm>
#include <cassert>
#include <deque>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/PlayerHabits.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collider.hpp"

namespace Code::Game::Arta {
class AimMarker;
class HeroSettings;
class TankSettings;
}  // namespace Code::Game::Arta
namespace Code::Game::Level {
class LevelEntryPoint;
}
namespace engine::particles {
class ParticleSystem;
}

namespace barrage::app {

/// The shot rules as the player learns them: a release fires when the gun is loaded and the hold was
/// not longer than the hold time; the first hold of a battle never fires (its release only starts the
/// hold clock); a shot reloads for the reload time. Stepped once per battle frame with that frame's input.
class ShotClock {
public:
    ShotClock(float holdSeconds, float reloadSeconds) : _holdSeconds(holdSeconds), _reloadSeconds(reloadSeconds) {}

    /// Advances one frame of `dt` seconds; returns true when this frame's release fires.
    bool Step(float dt, bool held, bool released);
    /// Whether a release in the coming frame would fire.
    bool WouldFire(float dt) const;
    /// Whether a release in the coming frame is sure to fire nothing.
    bool ReleaseIsSafe(float dt) const { return !WouldFire(dt); }
    /// Seconds of holding left before the hold is too long to fire.
    float HoldLeft() const { return _holdOver ? 0.0f : _hold; }
    /// Seconds until the gun is loaded; 0 when it is.
    float ReloadLeft() const { return _loaded ? 0.0f : std::max(_reload, 0.0f); }

private:
    float _holdSeconds, _reloadSeconds;
    float _hold = 0.0f;
    bool _holdOver = false;
    float _reload = 0.0f;
    bool _loaded = false;
};

/// A tank's velocity on the ground, from its positions over the last frames.
class MotionEstimate {
public:
    static constexpr std::size_t Window = 10;

    void Add(const glm::vec3& position);
    void Clear() { _positions.clear(); }
    /// World units per second on x and z (y is 0); zero until two positions are known.
    glm::vec3 Velocity(float dt) const;
    const glm::vec3& Latest() const {
        assert(!_positions.empty() && "no position seen yet");
        return _positions.back();
    }
    bool Empty() const { return _positions.empty(); }

private:
    std::deque<glm::vec3> _positions;
};

/// The pointer axes that move the aim from `from` towards `to` on world x and z in one frame: the aim
/// moves by axis x speedMove x dt, so the step is exact when it is short enough. Each axis is limited
/// to `maxAxis` in size, keeping the direction.
glm::vec2 AxesToward(const glm::vec3& from, const glm::vec3& to, float speedMove, float dt, float maxAxis);

struct LevelResult {
    /// The player's level number, counted from 1.
    int level = 0;
    std::string scene;
    /// "won", "lost", or "unfinished" for a level the run stopped in.
    std::string result;
    int frames = 0;
    int shots = 0;
    int hits = 0;
    /// The analytics line logged when the level started ("Vantrel Analytics_LevelStarted_2").
    std::string analytics;
};

class AutoPlayer final : public engine::InputSource {
public:
    /// `frameTime` is the run's fixed frame time. The scenes must outlive the bot.
    AutoPlayer(engine::SceneManager& scenes, float frameTime, PlayerHabits habits = PlayerHabits(1.0f, 0));
    ~AutoPlayer() override;
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    engine::InputFrame NextFrame() override;

    /// Levels that ended (the bot clicked their result screen), in order.
    const std::vector<LevelResult>& Ended() const { return _ended; }
    /// The level being played, if any; its result reads "unfinished".
    std::optional<LevelResult> Current() const;
    /// Frames since a level last started or ended (or since the bot began): what a run that has got
    /// stuck grows without end.
    int FramesSinceProgress() const { return _framesSinceProgress; }

private:
    struct Tank {
        engine::Ref<Code::Game::Arta::TankSettings> settings;
        engine::Ref<engine::SceneObject> body, wreck;
        std::vector<engine::Ref<engine::particles::ParticleSystem>> effects;
        MotionEstimate motion;
        bool counted = false;
    };
    enum class Phase { Opening, Battle, Result, Leaving };
    enum class Finger { Up, Moving, Resting };
    struct Level {
        engine::Ref<Code::Game::Level::LevelEntryPoint> entry;
        engine::Ref<Code::Game::Arta::HeroSettings> hero;
        engine::Ref<Code::Game::Arta::AimMarker> aim;
        engine::Ref<engine::SceneObject> aimHud;
        engine::Ref<engine::physics::Collider> aimCollider;
        engine::Ref<engine::Transform> launchPoint, heightPoint, finishPoint;
        /// What a shell can come down on short of its target: every solid collider but the ground's and
        /// the game-over line's.
        std::vector<engine::Ref<engine::physics::Collider>> obstacles;
        std::vector<Tank> tanks;
        LevelResult result;
        Phase phase = Phase::Opening;
        int phaseFrames = 0;
        Finger finger = Finger::Up;
        /// Index of the tank being aimed at; past the end for none.
        std::size_t target = static_cast<std::size_t>(-1);
        std::optional<ShotClock> clock;
        bool released = false;
        float scaleBeforeRelease = 0.0f;
        /// Frames left before the finger goes down again.
        int reactionLeft = 0;
        std::string resultScreen;
    };

    /// Starts following a newly loaded level; false while no level is there to play.
    bool FollowLevel();
    void Look();
    engine::InputFrame Opening();
    engine::InputFrame Battle();
    engine::InputFrame Result();
    /// The tank to shoot: living, not burning, nearest to the artillery, and one a shell can reach
    /// over the obstacles if there is such a tank.
    Tank* ChooseTarget();
    /// Where a shell aimed at the tank now would land: where the tank will be after the flight.
    glm::vec3 Impact(const Tank& tank) const;
    /// Whether a shell landing at `landing` (within the ring's reach of it) clears every obstacle.
    bool ReachesOverObstacles(const glm::vec3& landing) const;
    /// A tank shows its intact model and no wreck.
    static bool Living(const Tank& tank);
    /// Fire or smoke on the tank: it was hit.
    static bool Burning(const Tank& tank);
    struct ResultScreen {
        std::string path;
        bool won;
    };
    std::optional<ResultScreen> ShownResultScreen() const;
    float RingScale() const;

    engine::SceneManager& _scenes;
    float _frameTime;
    PlayerHabits _habits;
    int _logListener;
    std::string _lastLevelLine;
    std::optional<Level> _level;
    std::vector<LevelResult> _ended;
    bool _wasHeld = false;
    int _framesSinceProgress = 0;
};

/// The table printed after an autoplay run: a header and one aligned row per level.
std::string FormatResults(const std::vector<LevelResult>& results);

}  // namespace barrage::app
