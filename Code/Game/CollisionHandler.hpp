#pragma once

#include "engine/core/Component.hpp"

/// Placed on test bodies in the scene editor; it has no behaviour.
class CollisionHandler : public engine::Component {};
