#pragma once

#include "engine/core/Component.hpp"

namespace Code::Game {

/// Placed on units in the scene editor; it has no behaviour.
class UnitView : public engine::Component {};

}  // namespace Code::Game
