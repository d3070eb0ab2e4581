#pragma once

namespace Code::VantrelCodeSubmodule::ECS {

/// The four system groups of a level.
enum class SystemType : int { Init = 0, Update = 1, LateUpdate = 2, FixedUpdate = 3 };

}  // namespace Code::VantrelCodeSubmodule::ECS
