/*
 * Waits for a pointer release on a frame where both mouse axes read zero, so letting go in the
 * middle of a drag does not count. Once isChancge is set, later passes leave at once and the
 * switch happens a single time.
 */
#include "Code/Game/Arta/s_ChangingCamera.hpp"

#include "Code/Game/UtilityEnums/Names.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/input/Input.hpp"

namespace Code::Game::Arta {

void s_ChangingCamera::Run(engine::ecs::SystemGroup&) {
    for (int entity : _filter.Value()) {
        Arta::c_ChangeCamera& camera = c_ChangeCamera.Value().Get(entity);
        if (camera.isChancge) return;
        if (engine::Input::GetAxis("Mouse X") != 0.0f) return;
        if (engine::Input::GetAxis("Mouse Y") != 0.0f) return;
        if (engine::Input::GetMouseButtonUp(0) && !camera.isChancge) {
            camera.isChancge = true;
            _aimHud.Value()->GetObject().SetActive(true);
            _cameraService.Value()->ChangeCameraTo(UtilityEnums::CameraName::UpDown);
        }
    }
}

}  // namespace Code::Game::Arta
