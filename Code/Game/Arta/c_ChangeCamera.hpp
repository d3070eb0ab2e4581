#pragma once

#include "engine/assets/TypeDescriptor.hpp"

namespace Code::Game::Arta {

/// The camera state of the level; the camera-state entity is the only one holding it.
struct c_ChangeCamera {
    /// Seconds the camera shake has lasted.
    float timeBeforeChangeCameras;
    /// The aiming view is on: false from level start until the first tap.
    bool isChancge;
    /// The shaking camera is on.
    bool isShakeCamera;

    /// The fields by the names the trace writes.
    static void Describe(engine::assets::TypeDescriptor<c_ChangeCamera>& d) {
        d.Field("timeBeforeChangeCameras", &c_ChangeCamera::timeBeforeChangeCameras)
            .Field("isChancge", &c_ChangeCamera::isChancge)
            .Field("isShakeCamera", &c_ChangeCamera::isShakeCamera);
    }
};

}  // namespace Code::Game::Arta
