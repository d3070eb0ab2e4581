#pragma once

#include "Code/Game/Arta/c_ChangeCamera.hpp"
#include "engine/ecs/Filter.hpp"
#include "engine/ecs/Pool.hpp"

namespace Code::Game::Arta {

/// The camera state of the level: the c_ChangeCamera of the single entity of a filter over
/// c_ChangeCamera. Null when the filter is empty (a world that was never set up).
inline c_ChangeCamera* ReadCameraState(engine::ecs::Filter& filterCamera, engine::ecs::Pool<c_ChangeCamera>& pool) {
    for (int entity : filterCamera) return &pool.Get(entity);
    return nullptr;
}

}  // namespace Code::Game::Arta
