#pragma once

#include "engine/core/Component.hpp"

/// Marks a tank's intact model for the level set-up.
class ChineseTankView final : public engine::Component {};
