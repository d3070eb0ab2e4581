#pragma once

#include "Code/Game/UtilityEnums/Names.hpp"
#include "Code/VantrelCodeSubmodule/Services/Camera/CamerasTargetsSettings.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/OrderedMap.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/SceneObject.hpp"

namespace Code::VantrelCodeSubmodule::Services::Camera {

/// Keeps exactly one of the scene's named virtual cameras active and switches between them by name.
/// The cameras are those marked with CameraNameMarker when the service is made; later ones stay out.
class CameraService final {
public:
    /// Registers every marked camera of `scenes`' loaded scenes (inactive ones too), deactivates them,
    /// activates `initiallyActiveCamera`, then, when `targetsSettings` is given, sets every registered
    /// camera's follow and look-at targets from it.
    /// Throws DuplicateKeyError for two markers of one name, KeyNotFoundError when no marker has the
    /// initial name or the settings lack a registered name, MissingReferenceError for a marked object
    /// without a virtual camera; the level's set-up cannot go on after any of them.
    CameraService(engine::SceneManager& scenes, Game::UtilityEnums::CameraName initiallyActiveCamera,
                  engine::Ref<CamerasTargetsSettings> targetsSettings = nullptr);

    /// Deactivates the current camera and activates `cameraToActivate`. Nothing happens for the current
    /// name or a name without a registered camera.
    void ChangeCameraTo(Game::UtilityEnums::CameraName cameraToActivate);

    /// The name of the camera that the service activated last.
    Game::UtilityEnums::CameraName CurrentlyActiveCamera() const { return _currentlyActiveCamera; }

private:
    void ActivateCamera(Game::UtilityEnums::CameraName cameraToActivate);

    engine::OrderedMap<Game::UtilityEnums::CameraName, engine::Ref<engine::SceneObject>> _cameras;
    Game::UtilityEnums::CameraName _currentlyActiveCamera{};
};

}  // namespace Code::VantrelCodeSubmodule::Services::Camera
