#pragma once

#include <utility>

#include "Code/Game/UtilityEnums/Names.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"

namespace Code::VantrelCodeSubmodule::Services::Camera {

/// The follow and look-at targets of one named camera, edited inside CamerasTargetsSettings.
class CameraTargetData final {
public:
    CameraTargetData() = default;
    CameraTargetData(Game::UtilityEnums::CameraName type, engine::Ref<engine::Transform> follow,
                     engine::Ref<engine::Transform> lookAt)
        : _type(type), _follow(std::move(follow)), _lookAt(std::move(lookAt)) {}

    /// The camera the entry is for.
    Game::UtilityEnums::CameraName Type() const { return _type; }
    /// What the camera follows.
    const engine::Ref<engine::Transform>& Follow() const { return _follow; }
    /// What the camera aims at.
    const engine::Ref<engine::Transform>& LookAt() const { return _lookAt; }

private:
    Game::UtilityEnums::CameraName _type = Game::UtilityEnums::CameraName::Follow;
    engine::Ref<engine::Transform> _follow;
    engine::Ref<engine::Transform> _lookAt;
};

}  // namespace Code::VantrelCodeSubmodule::Services::Camera
