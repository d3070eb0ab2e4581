/*
 * Plays the game by turning the state of the scene into one InputFrame per NextFrame call.
 * FollowLevel binds to the current level's objects and Look updates its counts and tank positions;
 * then the phase picks Opening, Battle or Result, and a finished level stays in Leaving until
 * another entry point appears. In battle, ShotClock mirrors the game's shot timer to tell
 * beforehand whether a release fires, while MotionEstimate and AxesToward lead the aim ahead of a
 * tank. NextFrame has to be called once per game frame, since the clock, the counters and the held
 * state all advance with it.
 */
#include "app/AutoPlayer.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Code/Game/Arta/AimHUDView.hpp"
#include "Code/Game/Arta/AimMarker.hpp"
#include "Code/Game/Arta/BombLaunchPointMarker.hpp"
#include "Code/Game/Arta/HeroSettings.hpp"
#include "Code/Game/Arta/TankDestroyEffectView.hpp"
#include "Code/Game/Arta/TankSettings.hpp"
#include "Code/Game/ChineseTankView.hpp"
#include "Code/Game/DestroyTankView.hpp"
#include "Code/Game/FinishPointMarker.hpp"
#include "Code/Game/HeightPointMarker.hpp"
#include "Code/Game/Level/LevelEntryPoint.hpp"
#include "Code/Game/TankHitEffectView.hpp"
#include "Code/Game/UtilityEnums/Names.hpp"
#include "Code/VantrelCodeSubmodule/Analytics/VantrelAnalytics.hpp"
#include "Code/VantrelCodeSubmodule/HUD/Screens/DefeatScreen.hpp"
#include "Code/VantrelCodeSubmodule/HUD/Screens/VictoryScreen.hpp"
#include "Code/VantrelCodeSubmodule/Services/LevelBoot/LevelService.hpp"
#include "app/ShotPath.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/physics/MeshCollider.hpp"

namespace barrage::app {
namespace {

namespace Arta = Code::Game::Arta;
using Code::VantrelCodeSubmodule::Analytics::VantrelAnalytics;

// A person looks at a new level for half a second before tapping, and taps again if that did not start it.
constexpr int LookFrames = 30;
// The length of one tap cycle: down at beat 30, up at beat 31, then idle until beat 60 starts
// over. It has to stay above LookFrames + 1, or the release would not be sent.
constexpr int TapRetryFrames = 60;
// And watches the result screen for half a second before pressing its button.
constexpr int ResultPauseFrames = 30;
constexpr int ClickRetryFrames = 120;

// A shell lands about one second after the release.
constexpr float FlightSeconds = 1.0f;
// How far the finger may flick the pointer in one frame, in axis units.
constexpr float MaxAxis = 2.0f;
// The finger goes down this long before the gun is loaded, to be on target when it is.
constexpr float PressAheadSeconds = 0.5f;
// The ring counts as tight this far from its narrowest towards its widest scale.
constexpr float TightFraction = 0.15f;
// Distances on the ground, in world units: close enough to stop dragging, to fire, and so far off that
// the tank has changed course and the aim must follow again.
constexpr float SettleDistance = 0.25f;
constexpr float FireDistance = 0.6f;
// Kept well above SettleDistance, so a finger that came to rest within 0.25 does not flicker
// between resting and moving.
constexpr float RetargetDistance = 1.5f;
// A shot widens the ring by more than half a unit at once; resting only ever narrows it.
constexpr float ShotWidening = 0.3f;
// The reach of the shell's hit test, with a little to spare for the obstacles' rounded shapes.
constexpr float ShellReach = 0.3f;

float GroundDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// rfind with position 0 can match only at the start, so this is a prefix test that does not search
// the rest of the line.
bool IsLevelLine(const std::string& text) {
    const std::string started = std::string(VantrelAnalytics::Sender) + std::string(VantrelAnalytics::LevelStarted);
    const std::string restarted = std::string(VantrelAnalytics::Sender) + std::string(VantrelAnalytics::LevelFailed);
    return text.rfind(started, 0) == 0 || text.rfind(restarted, 0) == 0;
}

}  // namespace

// Advances the timer by one frame and tells whether a release in it fires. The reload runs whether
// or not the finger is down, the hold only while it is down.
bool ShotClock::Step(float dt, bool held, bool released) {
    // The same steps, in the same order and with the same float arithmetic, as the game's shot timer.
    if (!_loaded) {
        // Loading takes one step more than the countdown: with 0.02 left and a dt of 0.02 this
        // step reaches zero, and the next one sets _loaded.
        if (_reload > 0.0f)
            _reload -= dt;
        else
            _loaded = true;
    }
    if (held) {
        if (_hold > 0.0f) {
            _hold -= dt;
            _holdOver = false;
        } else {
            _holdOver = true;
        }
        // Held wins over released when both are set, so no shot can come from such a frame.
        return false;
    }
    if (!released) return false;
    const bool fires = !_holdOver && _loaded;
    if (fires) {
        _loaded = false;
        _reload = _reloadSeconds;
    }
    // A release gives back the full hold time even when it fired nothing; only a shot restarts the
    // reload.
    _hold = _holdSeconds;
    _holdOver = false;
    return fires;
}

// Steps a copy, so asking does not advance the real clock, and the answer includes the reload
// progress of the coming frame.
bool ShotClock::WouldFire(float dt) const {
    ShotClock next = *this;
    return next.Step(dt, false, true);
}

void MotionEstimate::Add(const glm::vec3& position) {
    _positions.push_back(position);
    if (_positions.size() > Window) _positions.pop_front();
}

glm::vec3 MotionEstimate::Velocity(float dt) const {
    if (_positions.size() < 2 || dt <= 0.0f) return glm::vec3(0.0f);
    const glm::vec3 moved = _positions.back() - _positions.front();
    const float seconds = static_cast<float>(_positions.size() - 1) * dt;
    return glm::vec3(moved.x / seconds, 0.0f, moved.z / seconds);
}

// Inverts a move of axis * speedMove * dt per frame. At speed 10 and dt 0.02 one axis unit moves
// 0.2, so an offset of (1, 0.5) needs (5, 2.5); a limit of 2 scales both by 0.4 to (2, 1), which
// keeps the direction.
glm::vec2 AxesToward(const glm::vec3& from, const glm::vec3& to, float speedMove, float dt, float maxAxis) {
    if (speedMove <= 0.0f || dt <= 0.0f) return glm::vec2(0.0f);
    glm::vec2 axes((to.x - from.x) / (speedMove * dt), (to.z - from.z) / (speedMove * dt));
    const float largest = std::max(std::abs(axes.x), std::abs(axes.y));
    if (largest > maxAxis) axes *= maxAxis / largest;
    return axes;
}

AutoPlayer::AutoPlayer(engine::SceneManager& scenes, float frameTime, PlayerHabits habits)
    : _scenes(scenes),
      _frameTime(frameTime),
      _habits(habits),
      _logListener(engine::Log::AddListener([this](const engine::LogLine& line) {
          if (IsLevelLine(line.text)) _lastLevelLine = line.text;
      })) {}

// The listener captures this, so it has to be removed before the object goes, or a later log line
// would write into freed memory.
AutoPlayer::~AutoPlayer() {
    engine::Log::RemoveListener(_logListener);
}

// A level in Leaving already has its row in _ended, so it is not offered a second time here.
std::optional<LevelResult> AutoPlayer::Current() const {
    if (!_level || _level->phase == Phase::Leaving) return std::nullopt;
    LevelResult result = _level->result;
    result.result = "unfinished";
    return result;
}

engine::InputFrame AutoPlayer::NextFrame() {
    engine::InputFrame frame;
    // Both values are noted before FollowLevel, which can add a row or switch the level, and are
    // compared at the end of the call.
    const std::size_t ended = _ended.size();
    const auto* entry = _level ? _level->entry.Get() : nullptr;
    if (FollowLevel()) {
        Look();
        switch (_level->phase) {
            case Phase::Opening:
                frame = Opening();
                break;
            case Phase::Battle:
                frame = Battle();
                break;
            case Phase::Result:
            case Phase::Leaving:
                frame = Result();
                break;
        }
    }
    // The press is derived from the change in held, so the phase methods set only held and
    // released.
    frame.pointerPressed = frame.pointerHeld && !_wasHeld;
    _wasHeld = frame.pointerHeld;
    // Only a finished row or another entry point counts as progress; the counter keeps growing
    // through a long battle.
    const bool progressed = _ended.size() != ended || (_level && _level->entry.Get() != entry);
    _framesSinceProgress = progressed ? 0 : _framesSinceProgress + 1;
    return frame;
}

// Returns whether there is a level to work on. While no entry point is found the old level is
// kept, so Result can go on pressing its button; another entry point replaces the whole Level, and
// no clock or finger state carries over.
bool AutoPlayer::FollowLevel() {
    auto* entry = _scenes.FindFirst<Code::Game::Level::LevelEntryPoint>(false);
    if (_level && entry && _level->entry.Get() == entry) return true;
    if (!entry) return _level.has_value();
    // A level the bot did not end itself (reloaded from elsewhere) still gets its row.
    if (_level && _level->phase != Phase::Leaving) _ended.push_back(*Current());

    Level level;
    level.entry = engine::Ref<Code::Game::Level::LevelEntryPoint>(entry);
    level.hero = engine::Ref<Arta::HeroSettings>(_scenes.FindFirst<Arta::HeroSettings>(false));
    level.aim = engine::Ref<Arta::AimMarker>(_scenes.FindFirst<Arta::AimMarker>(false));
    // Opening waits for this object to become active, so the search has to find it while it is
    // still hidden.
    if (auto* hud = _scenes.FindFirst<Arta::AimHUDView>(true))
        level.aimHud = engine::Ref<engine::SceneObject>(&hud->GetObject());
    if (level.aim)
        if (auto* ring = level.aim->GetObject().GetComponentInChildren<engine::physics::MeshCollider>(false))
            level.aimCollider = engine::Ref<engine::physics::Collider>(ring);
    if (auto* launch = _scenes.FindFirst<Arta::BombLaunchPointMarker>(false))
        level.launchPoint = launch->GetTransform();
    if (auto* height = _scenes.FindFirst<HeightPointMarker>(false)) level.heightPoint = height->GetTransform();
    if (auto* finish = _scenes.FindFirst<FinishPointMarker>(false)) level.finishPoint = finish->GetTransform();
    for (engine::physics::Collider* collider : _scenes.FindAll<engine::physics::Collider>(false))
        if (const int layer = collider->GetObject().Layer(); !collider->IsTrigger() &&
                                                             layer != Code::Game::UtilityEnums::Layers::Land &&
                                                             layer != Code::Game::UtilityEnums::Layers::GameOverLine)
            level.obstacles.emplace_back(collider);
    for (Arta::TankSettings* settings : _scenes.FindAll<Arta::TankSettings>(false)) {
        const engine::SceneObject& root = settings->GetObject();
        auto* body = root.GetComponentInChildren<ChineseTankView>(true);
        auto* wreck = root.GetComponentInChildren<DestroyTankView>(true);
        // Living compares these two parts, so a tank that lacks one could not be judged and is
        // left out.
        if (!body || !wreck) continue;
        Tank tank;
        tank.settings = engine::Ref<Arta::TankSettings>(settings);
        tank.body = engine::Ref<engine::SceneObject>(&body->GetObject());
        tank.wreck = engine::Ref<engine::SceneObject>(&wreck->GetObject());
        // Only effects whose own object carries one of the two markers are kept, so another
        // particle system on the tank cannot make Burning true.
        for (auto* effect : root.GetComponentsInChildren<engine::particles::ParticleSystem>(true)) {
            const engine::SceneObject& owner = effect->GetObject();
            if (owner.HasComponent<TankHitEffectView>() || owner.HasComponent<Arta::TankDestroyEffectView>())
                tank.effects.emplace_back(effect);
        }
        level.tanks.push_back(std::move(tank));
    }
    level.result.scene = _scenes.ActiveScene().Name();
    // Takes the last level line logged so far; one logged after this point can only show up in a
    // later row.
    level.result.analytics = _lastLevelLine;
    _level = std::move(level);
    return true;
}

void AutoPlayer::Look() {
    Level& level = *_level;
    if (level.phase == Phase::Leaving) return;
    ++level.result.frames;
    // A level opened without the boot scene gets its level service a frame or so later.
    if (level.result.level == 0)
        if (auto* service = _scenes.FindFirst<Code::VantrelCodeSubmodule::Services::LevelBoot::LevelService>(true))
            level.result.level = service->GetLevelsPlayed();
    for (Tank& tank : level.tanks) {
        if (!tank.settings) continue;
        tank.motion.Add(tank.settings->GetTransform().Position());
        // The counted flag makes burning and then being wrecked one hit. Look runs before Battle
        // can change the phase, so a tank struck in the frame the result screen appears still
        // counts.
        if (level.phase == Phase::Battle && !tank.counted && (!Living(tank) || Burning(tank))) {
            tank.counted = true;
            ++level.result.hits;
        }
    }
}

// A tank whose body or wreck object no longer exists counts as not living.
bool AutoPlayer::Living(const Tank& tank) {
    return tank.body && tank.body->ActiveInHierarchy() && tank.wreck && !tank.wreck->ActiveInHierarchy();
}

bool AutoPlayer::Burning(const Tank& tank) {
    return std::any_of(tank.effects.begin(), tank.effects.end(),
                       [](const auto& effect) { return effect && effect->IsAlive(false); });
}

float AutoPlayer::RingScale() const {
    return _level->aim ? _level->aim->GetTransform().LocalScale().x : 0.0f;
}

std::optional<AutoPlayer::ResultScreen> AutoPlayer::ShownResultScreen() const {
    if (auto* victory = _scenes.FindFirst<Code::VantrelCodeSubmodule::HUD::Screens::VictoryScreen>(false))
        return ResultScreen{victory->GetObject().Path(), true};
    if (auto* defeat = _scenes.FindFirst<Code::VantrelCodeSubmodule::HUD::Screens::DefeatScreen>(false))
        return ResultScreen{defeat->GetObject().Path(), false};
    return std::nullopt;
}

engine::InputFrame AutoPlayer::Opening() {
    Level& level = *_level;
    engine::InputFrame frame;
    if (!level.hero || !level.aim || !level.aimHud) return frame;  // nothing here can be played
    if (level.aimHud->ActiveInHierarchy()) {
        const auto& hero = *level.hero;
        // Battle uses the clock without checking it, so it has to be built before the phase
        // changes. Battle then runs in this same frame, which gives the clock its first step.
        level.clock.emplace(hero.TimeBeforeShot(), hero.TimeReload());
        level.phase = Phase::Battle;
        level.phaseFrames = 0;
        level.reactionLeft = _habits.ReactionFrames(_frameTime);
        return Battle();
    }
    // The tap: one still frame down, the next one up.
    const int beat = level.phaseFrames++ % TapRetryFrames;
    if (beat == LookFrames) frame.pointerHeld = true;
    if (beat == LookFrames + 1) frame.pointerReleased = true;
    return frame;
}

// A reachable tank beats an unreachable one, and distance decides between equals: with one
// unreachable at 5 and reachable ones at 12 and 9, the one at 9 wins. If none is reachable, the
// nearest is still returned, so the aim can follow it until the way is clear.
AutoPlayer::Tank* AutoPlayer::ChooseTarget() {
    Level& level = *_level;
    const glm::vec3 gun = level.hero->GetTransform().Position();
    Tank* best = nullptr;
    bool bestReachable = false;
    float bestDistance = std::numeric_limits<float>::max();
    for (Tank& tank : level.tanks) {
        if (!tank.settings || !Living(tank) || Burning(tank) || tank.motion.Empty()) continue;
        const float distance = GroundDistance(tank.motion.Latest(), gun);
        const bool reachable = ReachesOverObstacles(Impact(tank));
        if ((reachable && !bestReachable) || (reachable == bestReachable && distance < bestDistance)) {
            bestDistance = distance;
            bestReachable = reachable;
            best = &tank;
        }
    }
    return best;
}

glm::vec3 AutoPlayer::Impact(const Tank& tank) const {
    return tank.motion.Latest() + tank.motion.Velocity(_frameTime) * FlightSeconds;
}

// Tests the flight from the launch point over the height point to the landing spot. If one of the
// three markers is missing it answers true, since false would keep the bot from firing at all.
bool AutoPlayer::ReachesOverObstacles(const glm::vec3& landing) const {
    const Level& level = *_level;
    if (!level.launchPoint || !level.heightPoint || !level.finishPoint) return true;
    // Collected again on each call, because obstacles can disappear or be switched off during the
    // battle.
    std::vector<engine::physics::Bounds> boxes;
    for (const auto& obstacle : level.obstacles)
        if (obstacle && obstacle->GetObject().ActiveInHierarchy()) boxes.push_back(obstacle->Bounds());
    const float ringRadius = level.aimCollider ? 0.5f * level.aimCollider->Bounds().size.x : 0.0f;
    const ShotArc arc{level.launchPoint->Position(), level.heightPoint->Position(),
                      glm::vec3(landing.x, level.finishPoint->Position().y, landing.z)};
    return ShotArcIsClear(arc, ringRadius, ShellReach, _frameTime, boxes);
}

// Decides target, finger, aim and release in that order. Past the early returns, the clock is
// stepped exactly once with the same held and release values that go into the frame; otherwise it
// would drift from the game's timer.
engine::InputFrame AutoPlayer::Battle() {
    Level& level = *_level;
    engine::InputFrame frame;
    if (const auto screen = ShownResultScreen()) {
        level.phase = Phase::Result;
        level.phaseFrames = 0;
        level.resultScreen = screen->path;
        level.result.result = screen->won ? "won" : "lost";
        return Result();
    }
    if (!level.hero || !level.aim) return frame;
    const float dt = _frameTime;
    ShotClock& clock = *level.clock;
    // The release of the previous frame is confirmed by its effect: only a ring that has widened
    // by more than 0.3 since then counts as a shot.
    if (level.released && RingScale() - level.scaleBeforeRelease > ShotWidening) ++level.result.shots;
    level.released = false;

    // The target is kept for the whole hold unless it is hit or wrecked meanwhile.
    Tank* target = level.target < level.tanks.size() ? &level.tanks[level.target] : nullptr;
    if (!target || !Living(*target) || Burning(*target)) {
        target = ChooseTarget();
        // An index equal to the number of tanks means no target; the range check above turns it
        // back into null.
        level.target = target ? static_cast<std::size_t>(target - level.tanks.data()) : level.tanks.size();
        if (level.finger == Finger::Resting) level.finger = Finger::Moving;
    }

    bool held = false, release = false;
    if (level.finger == Finger::Up) {
        if (level.reactionLeft > 0) --level.reactionLeft;
        // Pressing earlier than this would use up hold time while the gun is still reloading.
        held = target && clock.ReloadLeft() <= PressAheadSeconds && level.reactionLeft == 0;
        if (held) {
            level.finger = Finger::Moving;
            _habits.NewShot();
        }
    } else if (clock.HoldLeft() <= 0.0f || !target) {
        // Held too long to fire, or nothing left to shoot: lift the finger when that fires nothing.
        release = clock.ReleaseIsSafe(dt);
        held = !release;
    } else {
        held = true;
    }

    if (held && target) {
        const glm::vec3 aim = level.aim->GetTransform().Position();
        const glm::vec3 velocity = target->motion.Velocity(dt);
        // A person's finger settles off the tank, the further the faster the tank goes.
        const glm::vec3 tank = target->motion.Latest() + _habits.AimError(glm::length(velocity));
        const Arta::HeroSettings& hero = *level.hero;
        const float min = hero.MinScaleAim(), widest = hero.DefaultScaleAim();
        // With a narrowest scale of 1, a widest of 3 and a fraction of 0.15, the ring is tight at
        // 1.3 or below.
        const float tight = min + _habits.TightFraction(TightFraction) * (widest - min);
        const float scale = RingScale();
        // Until the release: the reload, and the ring narrowing to tight at its rate per frame.
        float tightenSeconds = 0.0f;
        // Each frame is taken to remove this share of the ring's distance to its narrowest scale,
        // so the frames needed come from a logarithm. From 3 to 1.3 with a minimum of 1 and a rate
        // of 0.2, log(0.15) / log(0.8) is about 8.5, so 9 frames. The guards keep both logarithms'
        // arguments and the divisor valid.
        const float rate = level.aim->SpeedDecreaseAim();
        if (scale > tight && rate > 0.0f && rate < 1.0f && scale > min)
            tightenSeconds = std::ceil(std::log((tight - min) / (scale - min)) / std::log(1.0f - rate)) * dt;
        // The slower of reload and ring decides, but no longer than the hold allows less two
        // frames: a reload of 0.3 with 0.25 of hold left at dt 0.02 gives 0.21. The inner max
        // keeps the upper bound from falling below zero.
        const float wait = std::clamp(std::max(clock.ReloadLeft(), tightenSeconds), 0.0f,
                                      std::max(clock.HoldLeft() - 2.0f * dt, 0.0f));
        // The lead includes the wait before firing and steers the finger; impact assumes a release
        // now and decides whether to fire. At speed 2 and a wait of 0.5 they lie 3 and 2 units
        // ahead.
        const glm::vec3 lead = tank + velocity * (FlightSeconds + wait);
        const glm::vec3 impact = tank + velocity * FlightSeconds;

        if (level.finger == Finger::Resting && GroundDistance(lead, aim) > RetargetDistance)
            level.finger = Finger::Moving;
        if (level.finger == Finger::Moving) {
            if (GroundDistance(lead, aim) > SettleDistance) {
                const glm::vec2 axes = AxesToward(aim, lead, hero.SpeedMove(), dt, _habits.MaxAxis(MaxAxis));
                frame.mouseX = axes.x;
                frame.mouseY = axes.y;
            } else {
                // The release test below sees this change at once, so a finger that settles can
                // fire in the same frame.
                level.finger = Finger::Resting;
            }
        }
        if (level.finger == Finger::Resting) {
            // In the last three frames of the hold a wide ring is accepted, as the hold would
            // otherwise run out without a shot. The other conditions still apply.
            const bool lastChance = clock.HoldLeft() <= 3.0f * dt;
            // The obstacle test comes last because it gathers all the boxes, and it takes the aim
            // point, where the shell is sent, not the tank.
            if (clock.WouldFire(dt) && GroundDistance(impact, aim) <= FireDistance && (scale <= tight || lastChance) &&
                !_habits.HoldsTooLong() && ReachesOverObstacles(aim)) {
                held = false;
                release = true;
            }
        }
    }

    if (release) {
        level.finger = Finger::Up;
        level.reactionLeft = _habits.ReactionFrames(dt);
        level.released = true;
        level.scaleBeforeRelease = RingScale();
        // The pointer stays still in the release frame, so the aim is not dragged off the spot
        // just checked.
        frame.mouseX = frame.mouseY = 0.0f;
    }
    frame.pointerHeld = held;
    frame.pointerReleased = release;
    clock.Step(dt, held, release);
    return frame;
}

engine::InputFrame AutoPlayer::Result() {
    Level& level = *_level;
    engine::InputFrame frame;
    // Lift a finger still down first; whatever it fires no longer matters.
    if (_wasHeld) {
        frame.pointerReleased = true;
        return frame;
    }
    // Counts from zero in each phase, so the first click comes in the 31st frame that gets this
    // far.
    const int waited = level.phaseFrames++;
    if (level.phase == Phase::Result && waited == ResultPauseFrames) {
        frame.click = level.resultScreen;
        // The row is stored as the phase turns to Leaving, which keeps Current and FollowLevel
        // from reporting the level twice.
        _ended.push_back(level.result);
        level.phase = Phase::Leaving;
        level.phaseFrames = 0;
    } else if (level.phase == Phase::Leaving && waited > 0 && waited % ClickRetryFrames == 0) {
        // Requiring more than zero frames prevents a second press right after the first; repeats
        // come at 120, 240 and so on.
        frame.click = level.resultScreen;  // the level has not changed yet: press again
    }
    return frame;
}

// The headings are the first row, so they count towards the column widths and are printed even
// when there are no results.
std::string FormatResults(const std::vector<LevelResult>& results) {
    std::vector<std::vector<std::string>> rows{{"level", "scene", "result", "frames", "shots", "hits", "analytics"}};
    for (const LevelResult& r : results)
        rows.push_back({std::to_string(r.level), r.scene, r.result, std::to_string(r.frames), std::to_string(r.shots),
                        std::to_string(r.hits), r.analytics});
    std::vector<std::size_t> widths(rows.front().size(), 0);
    for (const auto& row : rows)
        for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
    std::string text;
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i) {
            line += row[i];
            // Pads to the widest cell plus two blanks: "12" under "level" gets 5 - 2 + 2 = 5. The
            // last column is not padded, so lines have no trailing blanks from it.
            if (i + 1 < row.size()) line += std::string(widths[i] - row[i].size() + 2, ' ');
        }
        text += line + "\n";
    }
    return text;
}

}  // namespace barrage::app
