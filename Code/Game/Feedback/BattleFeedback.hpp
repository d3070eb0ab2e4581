// The battle told back to the player: the onboarding hints, the aim ring's colour and the reload gauge
// that show whether lifting now would fire, and the battle's sounds (the barrel's recoil is kicked by
// the shell itself, KickRecoilOnStart). It reads the level's world after the systems ran (LateUpdate)
// and changes only presentation: colours, HUD elements and the mixer. Every reference is optional.
#pragma once

#include <glm/vec4.hpp>

#include "Code/Game/Feedback/BattleWatch.hpp"
#include "engine/assets/TypeDescriptor.hpp"
#include "engine/audio/Mixer.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/scene/MeshRenderer.hpp"
#include "engine/ui/HudElements.hpp"

namespace Code::Game::Level {
class LevelEntryPoint;
}
namespace Code::Game::Arta {
class HeroSettings;
}

namespace Code::Game::Feedback {

class BattleFeedback final : public engine::Component {
public:
    static void Describe(engine::assets::TypeDescriptor<BattleFeedback>& d);

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void ShowHints(const BattleFrame& frame);
    void ShowReadiness(const BattleFrame& frame, bool held);
    void PlaySounds(const BattleFrame& frame);

    // Scene data.
    engine::Ref<engine::render::MeshRenderer> _ring;
    engine::Ref<engine::SceneObject> _openingHint;
    engine::Ref<engine::SceneObject> _aimingHint;
    engine::Ref<engine::ui::HudRing> _gauge;
    engine::Ref<engine::ui::HudText> _gaugeLabel;
    glm::vec4 _armedColor{1.0f, 0.85f, 0.2f, 1.0f};
    glm::vec4 _reloadingColor{0.32f, 0.35f, 0.4f, 1.0f};
    glm::vec4 _holdOverColor{0.3f, 0.04f, 0.04f, 1.0f};

    engine::Ref<Level::LevelEntryPoint> _level;
    engine::Ref<Arta::HeroSettings> _settings;
    BattleWatch _watch;
    bool _battleStarted = false;
    bool _firstShotFired = false;
    bool _armedOnce = false;
    engine::audio::VoiceId _whistle = 0;
    engine::audio::VoiceId _engine = 0;
};

}  // namespace Code::Game::Feedback
