/*
 * Keeps an animator's named parameters and gives typed access to them. The setters and getters all
 * go through Find, which matches name and type together, so a trigger cannot be read through the
 * bool calls although both keep their state in boolValue.
 */
#include "engine/animation/Animator.hpp"

#include <algorithm>

#include "engine/core/Errors.hpp"

namespace engine::animation {

void Animator::AddParameter(std::string name, ParameterType type) {
    if (std::any_of(_parameters.begin(), _parameters.end(), [&](const auto& p) { return p.name == name; }))
        throw ArgumentError("The animator already has a parameter named '" + name + "'.");
    _parameters.push_back({std::move(name), type});
}

const AnimatorParameter& Animator::Find(const std::string& name, ParameterType type) const {
    for (const auto& parameter : _parameters)
        if (parameter.name == name && parameter.type == type) return parameter;
    throw ArgumentError("The animator has no parameter '" + name + "' of that type.");
}

// The const overload does the search. Casting const away is allowed because this overload is only
// chosen for an Animator that is not const itself.
AnimatorParameter& Animator::Find(const std::string& name, ParameterType type) {
    return const_cast<AnimatorParameter&>(static_cast<const Animator*>(this)->Find(name, type));
}

void Animator::SetBool(const std::string& name, bool value) {
    Find(name, ParameterType::Bool).boolValue = value;
}
bool Animator::GetBool(const std::string& name) const {
    return Find(name, ParameterType::Bool).boolValue;
}
// The trigger stays set until ResetTrigger; reading it does not clear it.
void Animator::SetTrigger(const std::string& name) {
    Find(name, ParameterType::Trigger).boolValue = true;
}
void Animator::ResetTrigger(const std::string& name) {
    Find(name, ParameterType::Trigger).boolValue = false;
}
bool Animator::IsTriggerSet(const std::string& name) const {
    return Find(name, ParameterType::Trigger).boolValue;
}

}  // namespace engine::animation
