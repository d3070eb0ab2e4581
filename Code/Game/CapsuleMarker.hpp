#pragma once

#include "engine/core/Component.hpp"

/// Marks a capsule test body; nothing in the game looks for it.
class CapsuleMarker : public engine::Component {};
