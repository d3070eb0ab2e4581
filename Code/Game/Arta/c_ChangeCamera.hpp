#pragma once

namespace Code::Game::Arta {

/// The camera state of the level; the camera-state entity is the only one holding it.
struct c_ChangeCamera {
    /// Seconds the camera shake has lasted.
    float timeBeforeChangeCameras;
    /// The aiming view is on: false from level start until the first tap.
    bool isChancge;
    /// The shaking camera is on.
    bool isShakeCamera;
};

}  // namespace Code::Game::Arta
