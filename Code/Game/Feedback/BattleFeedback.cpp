/*
 * Turns what changed in the battle into hints, colours, a gauge and sounds. Start finds the level
 * and its settings and has the sounds registered; LateUpdate then asks the watch for one
 * BattleFrame and hands that same frame to the three display methods. The hint flags only ever go
 * from false to true, so a finished hint stays finished. The whistle and the engine loop outlast a
 * frame, so their voice ids are kept as members, with 0 for none.
 */
#include "Code/Game/Feedback/BattleFeedback.hpp"

#include <algorithm>

#include "Code/Game/Arta/HeroSettings.hpp"
#include "Code/Game/Feedback/GameSounds.hpp"
#include "Code/Game/Level/LevelEntryPoint.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/runtime/Engine.hpp"
#include "engine/ui/Button.hpp"

namespace Code::Game::Feedback {
namespace {

// Per tank driving, up to three: the engines stay under everything else.
constexpr float EngineGainPerTank = 0.035f;
// Three tanks give a gain of 3 * 0.035 = 0.105, and a fourth adds nothing.
constexpr int LoudestEngineCount = 3;

engine::audio::Mixer& Audio() {
    return engine::Engine::Current().Audio();
}

// An unset reference is skipped, and SetActive is called only on a real change, so this can run
// every frame.
void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object && object->ActiveSelf() != active) object->SetActive(active);
}

// `armedOnce`: a release of this battle has set the hold clock, so a hold over is an over-long one.
const char* Label(const ShotReadiness& readiness, bool held, bool armedOnce) {
    switch (readiness.state) {
        case ShotState::Reloading:
            return "Reloading";
        case ShotState::Armed:
            return held ? "Lift to fire" : "Ready";
        case ShotState::HoldOver:
            if (!armedOnce) return held ? "The first hold only arms the gun - lift" : "Hold, then lift to arm the gun";
            return held ? "Held too long - lift and hold again" : "Hold, then lift to fire";
    }
    // Reached only by a value outside the enum, as each case above returns.
    return "";
}

}  // namespace

// The quoted names are separate from the members' names, so renaming a member leaves them as they
// are.
void BattleFeedback::Describe(engine::assets::TypeDescriptor<BattleFeedback>& d) {
    d.Field("Ring", &BattleFeedback::_ring)
        .Field("OpeningHint", &BattleFeedback::_openingHint)
        .Field("AimingHint", &BattleFeedback::_aimingHint)
        .Field("Gauge", &BattleFeedback::_gauge)
        .Field("GaugeLabel", &BattleFeedback::_gaugeLabel)
        .Field("ArmedColor", &BattleFeedback::_armedColor)
        .Field("ReloadingColor", &BattleFeedback::_reloadingColor)
        .Field("HoldOverColor", &BattleFeedback::_holdOverColor);
}

void BattleFeedback::Start() {
    engine::SceneManager& scenes = GetObject().Manager();
    _level = engine::Ref<Level::LevelEntryPoint>(scenes.FindFirst<Level::LevelEntryPoint>(false));
    _settings = engine::Ref<Arta::HeroSettings>(scenes.FindFirst<Arta::HeroSettings>(false));
    // Registration comes before the first LateUpdate, which may already play a sound by name.
    GameSounds::EnsureRegistered(Audio());
    // Every button of this level's HUD clicks audibly.
    for (engine::ui::Button* button : scenes.FindAll<engine::ui::Button>(true))
        if (&button->GetObject().GetScene() == &GetObject().GetScene())
            button->AddListener([] { Audio().Play(GameSounds::ButtonClick); });
    SetActive(_openingHint, true);
    SetActive(_aimingHint, false);
}

void BattleFeedback::LateUpdate() {
    if (!_level || !_level->World() || !_settings) return;
    const bool held = engine::Input::GetMouseButton(0);
    // Observe compares with its own previous look, so it must run once per frame: a second call
    // would find nothing new and the events would be lost.
    const BattleFrame frame = _watch.Observe(*_level->World(), GetObject().Manager(), _settings->TimeReload(),
                                             _settings->TimeBeforeShot(), held, engine::Input::GetMouseButtonUp(0));
    // Set before ShowReadiness, so the label already has the right wording on the frame of the
    // release. A refused release counts too.
    _armedOnce = _armedOnce || frame.shotFired || frame.releaseRefused;
    ShowHints(frame);
    ShowReadiness(frame, held);
    PlaySounds(frame);
}

void BattleFeedback::ShowHints(const BattleFrame& frame) {
    // Latched, so leaving the aiming view later does not bring the opening hint back.
    _battleStarted = _battleStarted || frame.aiming;
    _firstShotFired = _firstShotFired || frame.shotFired;
    SetActive(_openingHint, !_battleStarted);
    SetActive(_aimingHint, _battleStarted && !_firstShotFired);
}

void BattleFeedback::ShowReadiness(const BattleFrame& frame, bool held) {
    // Outside the aiming view the ring and gauge keep their last look.
    if (!frame.aiming) return;
    const ShotReadiness& r = frame.readiness;
    // The hold-over colour is the fallback that the other two states replace. With the default
    // colours and half the hold left, the armed red is 0.3 + (1.0 - 0.3) * 0.5 = 0.65.
    glm::vec4 color = _holdOverColor;
    if (r.state == ShotState::Reloading) color = _reloadingColor;
    // While held, the armed colour drains towards the hold-over colour as the hold clock runs out.
    if (r.state == ShotState::Armed)
        color = held ? _holdOverColor + (_armedColor - _holdOverColor) * r.holdLeft : _armedColor;
    if (_ring) _ring->SetColor(color);
    // A loaded gun that is not held and an expired hold both show a full arc, so only colour and
    // label tell them apart.
    if (_gauge) {
        // The arc fills as the gun reloads and drains as a hold runs out.
        _gauge->sweep = r.state == ShotState::Reloading       ? r.reload
                        : r.state == ShotState::Armed && held ? r.holdLeft
                                                              : 1.0f;
        _gauge->color = color;
    }
    if (_gaugeLabel) _gaugeLabel->text = Label(r, held, _armedOnce);
}

void BattleFeedback::PlaySounds(const BattleFrame& frame) {
    engine::audio::Mixer& audio = Audio();
    if (frame.shotFired) {
        audio.Play(GameSounds::Shot);
        // The previous whistle is stopped before its id is overwritten; after that nothing here
        // could stop it.
        audio.Stop(_whistle);
        _whistle = audio.Play(GameSounds::Whistle);
    }
    if (frame.releaseRefused) audio.Play(GameSounds::RefusedClick);
    // This is also true on every frame without a shell in flight, so the whistle ends even when no
    // explosion is reported. It follows the shot block, so a whistle just started is stopped again
    // if its shell is not flying.
    if (frame.groundExplosion || frame.tanksExploded > 0 || !frame.shellFlying) {
        audio.Stop(_whistle);
        _whistle = 0;
    }
    if (frame.groundExplosion) audio.Play(GameSounds::GroundExplosion);
    // One sound per tank: two destroyed in the same frame play it twice.
    for (int i = 0; i < frame.tanksExploded; ++i) audio.Play(GameSounds::TankExplosion);
    for (int i = 0; i < frame.wrecksThrown; ++i) audio.Play(GameSounds::WreckThrown);

    const int driving = std::min(frame.tanksDriving, LoudestEngineCount);
    // The loop starts at zero gain and gets its real level below in the same call. IsPlaying
    // guards against starting a second loop over the first.
    if (driving > 0 && !audio.IsPlaying(_engine)) _engine = audio.Play(GameSounds::TankEngine, 0.0f, true);
    if (driving == 0 && _engine) {
        audio.Stop(_engine);
        _engine = 0;
    }
    // Set every frame so the loudness follows the count: one tank gives 0.035, two give 0.07.
    audio.SetGain(_engine, EngineGainPerTank * static_cast<float>(driving));

    if (frame.victoryShown) audio.Play(GameSounds::Victory);
    if (frame.defeatShown) audio.Play(GameSounds::Defeat);
}

// The mixer outlives the level: its loops end with it.
void BattleFeedback::OnDisable() {
    // Audio() goes through the current engine, so its existence is checked before the mixer is
    // reached.
    if (!engine::Engine::Exists()) return;
    Audio().Stop(_whistle);
    Audio().Stop(_engine);
    _whistle = _engine = 0;
}

}  // namespace Code::Game::Feedback
