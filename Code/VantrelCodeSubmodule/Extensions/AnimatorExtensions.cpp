/*
 * Walks an animator's parameter list and clears those of one type by name, leaving parameters of
 * other types as they are.
 */
#include "Code/VantrelCodeSubmodule/Extensions/AnimatorExtensions.hpp"

namespace Code::VantrelCodeSubmodule::Extensions {

using engine::animation::ParameterType;

void AnimatorExtensions::ResetAllTriggers(engine::animation::Animator& animator) {
    for (const auto& parameter : animator.Parameters())
        if (parameter.type == ParameterType::Trigger) animator.ResetTrigger(parameter.name);
}

void AnimatorExtensions::ResetAllBooleans(engine::animation::Animator& animator) {
    // Bools that are already false are written again too; no current value is read first.
    for (const auto& parameter : animator.Parameters())
        if (parameter.type == ParameterType::Bool) animator.SetBool(parameter.name, false);
}

}  // namespace Code::VantrelCodeSubmodule::Extensions
