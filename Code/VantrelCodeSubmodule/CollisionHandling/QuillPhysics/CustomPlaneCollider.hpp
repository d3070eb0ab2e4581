#pragma once

#include "Code/VantrelCodeSubmodule/CollisionHandling/CustomPlaneCollider.hpp"

namespace Code::VantrelCodeSubmodule::CollisionHandling::QuillPhysics {

/// The same editable shape as CollisionHandling::CustomPlaneCollider, as a type of its own.
using CustomPlaneCollider = CustomPlaneColliderOf<struct QuillPhysicsShapes>;

}  // namespace Code::VantrelCodeSubmodule::CollisionHandling::QuillPhysics
