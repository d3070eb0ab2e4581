#pragma once

#include "Code/VantrelCodeSubmodule/CollisionHandling/CustomCubeCollider.hpp"

namespace Code::VantrelCodeSubmodule::CollisionHandling::QuillPhysics {

/// The same editable shape as CollisionHandling::CustomCubeCollider, as a type of its own.
using CustomCubeCollider = CustomCubeColliderOf<struct QuillPhysicsShapes>;

}  // namespace Code::VantrelCodeSubmodule::CollisionHandling::QuillPhysics
