#pragma once

#include "engine/core/Component.hpp"

/// Marks a tank's wreck model for the level set-up.
class DestroyTankView final : public engine::Component {};
