#pragma once

#include "engine/core/Component.hpp"

/// Marks the shell's target point; every shot moves it.
class FinishPointMarker : public engine::Component {};
