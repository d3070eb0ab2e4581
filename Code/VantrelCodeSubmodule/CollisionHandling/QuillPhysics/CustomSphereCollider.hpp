#pragma once

#include "Code/VantrelCodeSubmodule/CollisionHandling/CustomSphereCollider.hpp"

namespace Code::VantrelCodeSubmodule::CollisionHandling::QuillPhysics {

/// The same editable shape as CollisionHandling::CustomSphereCollider, as a type of its own.
using CustomSphereCollider = CustomSphereColliderOf<struct QuillPhysicsShapes>;

}  // namespace Code::VantrelCodeSubmodule::CollisionHandling::QuillPhysics
