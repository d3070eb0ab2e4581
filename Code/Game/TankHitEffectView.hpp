#pragma once

#include "engine/core/Component.hpp"

/// Marks the particle system that plays when a tank is hit.
class TankHitEffectView final : public engine::Component {};
