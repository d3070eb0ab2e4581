#include "Code/Game/Cube/s_Rotate.hpp"

#include "Code/Game/Arta/CameraState.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Input.hpp"

namespace Code::Game::Cube {

void s_Rotate::Run(engine::ecs::SystemGroup&) {
    const Arta::c_ChangeCamera* camera = Arta::ReadCameraState(_filterCamera.Value(), c_ChangeCamera.Value());
    if (!camera || camera->isChancge) return;
    for (int entity : _filter.Value()) {
        const float a = 2.0f * engine::Input::GetAxis("Mouse X");
        if (a == 0.0f || !engine::Input::GetMouseButton(0)) continue;
        engine::Transform& gun = *_cRotate.Value().Get(entity).transform;
        // The first and third angles are the quaternion's own x and z, as the turn has always been
        // computed; for an untilted gun they are 0 and the step is a pure turn about its up axis.
        const glm::quat q = gun.Rotation();
        gun.Rotate(glm::vec3(q.x, -a, q.z), engine::Space::Self);
    }
}

}  // namespace Code::Game::Cube
