#pragma once

#include "engine/animation/Animator.hpp"

namespace Code::VantrelCodeSubmodule::Extensions {

struct AnimatorExtensions final {
    /// Resets every trigger parameter, in the controller's order.
    static void ResetAllTriggers(engine::animation::Animator& animator);
    /// Sets every bool parameter to false.
    static void ResetAllBooleans(engine::animation::Animator& animator);
};

}  // namespace Code::VantrelCodeSubmodule::Extensions
