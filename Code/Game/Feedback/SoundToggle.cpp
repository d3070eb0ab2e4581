/*
 * Lets the player mute the sound or step its volume, by button or key. Mute and volume live in the
 * mixer, not here; every change goes through Keep, which saves it and then rewrites the label from
 * the mixer's state.
 */
#include "Code/Game/Feedback/SoundToggle.hpp"

#include <cmath>
#include <string>

#include "engine/audio/AudioPreferences.hpp"
#include "engine/audio/Mixer.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/runtime/Engine.hpp"
#include "engine/ui/Button.hpp"

namespace Code::Game::Feedback {
namespace {

engine::audio::Mixer& Audio() {
    return engine::Engine::Current().Audio();
}

}  // namespace

// Label and button are both optional; without them the keys still work.
void SoundToggle::Start() {
    _label = engine::Ref<engine::ui::HudText>(GetObject().GetComponent<engine::ui::HudText>());
    if (auto* button = GetObject().GetComponent<engine::ui::Button>()) button->AddListener([this] { ToggleMute(); });
    ShowState();
}

void SoundToggle::Update() {
    if (engine::Input::GetKeyDown("M")) ToggleMute();
    if (engine::Input::GetKeyDown("-")) StepVolume(-VolumeStep);
    if (engine::Input::GetKeyDown("=")) StepVolume(VolumeStep);
}

void SoundToggle::ToggleMute() {
    Audio().SetMuted(!Audio().Muted());
    Keep();
}

// A volume of 0.73 counts as 7 steps, so one step up gives 8 steps, or 0.8, not 0.83.
void SoundToggle::StepVolume(float by) {
    // Whole steps, so repeated presses land on 0 and 100 exactly.
    const float steps = std::round(Audio().Volume() / VolumeStep) + std::round(by / VolumeStep);
    Audio().SetVolume(steps * VolumeStep);
    Keep();
}

void SoundToggle::Keep() {
    engine::audio::AudioPreferences::Save(Audio(), engine::Engine::Current().Store());
    ShowState();
}

void SoundToggle::ShowState() {
    if (!_label) return;
    // Rounded, not cut, so a volume a hair below 0.7 still reads 70.
    const int percent = static_cast<int>(std::lround(Audio().Volume() * 100.0f));
    _label->text = Audio().Muted() ? "Sound off (M)" : "Sound " + std::to_string(percent) + "% (M)";
}

}  // namespace Code::Game::Feedback
