/*
 * Puts the tag and the camera state on one new entity, where ReadCameraState can find the state
 * through its filter.
 */
#include "Code/Game/Arta/i_UpDownCamera.hpp"

#include "engine/ecs/SystemGroup.hpp"

namespace Code::Game::Arta {

void i_UpDownCamera::Init(engine::ecs::SystemGroup& systems) {
    const int camera = systems.GetWorld().NewEntity();
    m_UpDownCamera.Value().Add(camera);
    c_ChangeCamera.Value().Add(camera);
}

}  // namespace Code::Game::Arta
