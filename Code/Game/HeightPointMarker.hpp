#pragma once

#include "engine/core/Component.hpp"

/// Marks the apex of the shell's arc.
class HeightPointMarker : public engine::Component {};
