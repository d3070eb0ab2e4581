#pragma once

#include "engine/assets/ComponentRegistry.hpp"

namespace Code::VantrelCodeSubmodule {

/// Registers the shared toolkit's scene components and settings assets under the names data files use.
void RegisterToolkitComponents(engine::assets::ComponentRegistry& registry);

}  // namespace Code::VantrelCodeSubmodule
