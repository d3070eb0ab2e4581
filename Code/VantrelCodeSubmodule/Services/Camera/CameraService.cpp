/*
 * Collects the marked cameras into a map by name, leaves one active and swaps it on request. The
 * constructor's order matters: register and switch off, activate the initial camera, then hand out
 * targets. Later switches need only the map and the current name.
 */
#include "Code/VantrelCodeSubmodule/Services/Camera/CameraService.hpp"

#include "Code/VantrelCodeSubmodule/Services/Camera/CameraNameMarker.hpp"
#include "Code/VantrelCodeSubmodule/Services/Camera/CameraNameText.hpp"
#include "engine/cameras/VirtualCamera.hpp"
#include "engine/core/Errors.hpp"

namespace Code::VantrelCodeSubmodule::Services::Camera {

using Game::UtilityEnums::CameraName;

CameraService::CameraService(engine::SceneManager& scenes, CameraName initiallyActiveCamera,
                             engine::Ref<CamerasTargetsSettings> targetsSettings) {
    const std::vector<CameraNameMarker*> markers = scenes.FindAll<CameraNameMarker>(true);
    for (CameraNameMarker* marker : markers) {
        _cameras.Add(marker->Name(), marker->GetObject());
        // Whatever the scene had switched on goes off here, so the activation below leaves a
        // single registered camera on.
        marker->GetObject().SetActive(false);
    }
    ActivateCamera(initiallyActiveCamera);

    if (!targetsSettings) return;
    for (CameraNameMarker* marker : markers) {
        const CamerasTargetsSettings::Targets& targets =
            targetsSettings->GetTargetsDataAsDictionary().At(marker->Name());
        // All but the initial camera are inactive by now, so the search has to include inactive
        // objects.
        auto* camera = marker->GetObject().GetComponentInChildren<engine::cameras::VirtualCamera>(true);
        if (!camera)
            throw engine::MissingReferenceError("The camera object '" + marker->GetObject().Path() + "' (" +
                                                CameraNameText(marker->Name()) + ") has no VirtualCamera.");
        camera->SetFollow(targets.first);
        camera->SetLookAt(targets.second);
    }
}

void CameraService::ChangeCameraTo(CameraName cameraToActivate) {
    // An unknown name must be turned away before the current camera goes off, or no camera would
    // stay on.
    if (cameraToActivate == _currentlyActiveCamera || !_cameras.Contains(cameraToActivate)) return;
    _cameras.At(_currentlyActiveCamera)->SetActive(false);
    ActivateCamera(cameraToActivate);
}

void CameraService::ActivateCamera(CameraName cameraToActivate) {
    _cameras.At(cameraToActivate)->SetActive(true);
    _currentlyActiveCamera = cameraToActivate;
}

}  // namespace Code::VantrelCodeSubmodule::Services::Camera
