// The HUD's sound switch: its button and the M key mute and unmute, "-" and "=" step the volume. The
// choice is kept in the progress store (engine::audio::AudioPreferences) at once, and the label says
// what is on.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/HudElements.hpp"

namespace Code::Game::Feedback {

class SoundToggle final : public engine::Component {
public:
    static constexpr float VolumeStep = 0.1f;

    void Start() override;
    void Update() override;

    void ToggleMute();
    void StepVolume(float by);

private:
    void Keep();
    void ShowState();

    engine::Ref<engine::ui::HudText> _label;
};

}  // namespace Code::Game::Feedback
