#pragma once

#include "engine/core/Component.hpp"

/// Marks a cube test body; nothing in the game looks for it.
class CubeMarker : public engine::Component {};
