// The engine's own scene component types, registered under the names data files use.
#pragma once

#include "engine/assets/ComponentRegistry.hpp"

namespace engine {

void RegisterEngineComponents(assets::ComponentRegistry& registry);

}  // namespace engine
