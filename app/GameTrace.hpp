// The game's part of a trace line: the active camera, the shown screens, this frame's analytics calls,
// the stored progress, the level's ECS world and the named gameplay objects.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/ecs/World.hpp"
#include "engine/runtime/Engine.hpp"

namespace barrage::app {

void AddGameState(engine::Engine& engine, nlohmann::ordered_json& frame);

/// Every entity of `world` with every component and its fields; references as hierarchy paths.
nlohmann::ordered_json DescribeEntities(const engine::ecs::World& world);

}  // namespace barrage::app
