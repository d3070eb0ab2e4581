#pragma once

#include <glm/vec4.hpp>
#include <memory>

#include "Code/VantrelCodeSubmodule/Math/FloatRange.hpp"
#include "Code/VantrelCodeSubmodule/Math/FloatRangeCodec.hpp"
#include "engine/assets/TypeDescriptor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/SceneObject.hpp"

namespace Code::Game::Arta {

/// On the root object of each tank: its driving settings, and its entity number once the level is set up.
class TankSettings final : public engine::Component {
public:
    static void Describe(engine::assets::TypeDescriptor<TankSettings>& d);

    /// The tank's entity number, written at level start; -1 while the tank has no entity (refused at set-up).
    /// Stored with the scene but not meant for editing: the level set-up overwrites it.
    int entity = -1;
    /// Range of a driving phase's length, seconds.
    std::shared_ptr<VantrelCodeSubmodule::Math::FloatRange> MoveDuration =
        VantrelCodeSubmodule::Math::FloatRange::Default();
    /// Range of a standing phase's length, seconds.
    std::shared_ptr<VantrelCodeSubmodule::Math::FloatRange> StopDuration =
        VantrelCodeSubmodule::Math::FloatRange::Default();

    /// Driving speed, world units per second.
    float SpeedMove() const { return _speedMove; }
    /// The tank's target object, moved for each drive.
    const engine::Ref<engine::SceneObject>& TargetMove() const { return _targetMove; }

    /// Editor hook, while the tank's object is selected: a solid sphere marks the tank. The game never
    /// calls it.
    void OnDrawGizmosSelected() const;

    static constexpr float GizmoRadius = 3.0f;
    /// Yellow: 255, 235, 4 in 8-bit channels.
    static constexpr glm::vec4 GizmoColour{1.0f, 0.92156863f, 0.015686275f, 1.0f};

private:
    float _speedMove = 0.0f;
    engine::Ref<engine::SceneObject> _targetMove;
};

}  // namespace Code::Game::Arta
