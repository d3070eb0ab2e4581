// Animation controllers as the toolkit sees them: a list of named parameters of a type, triggers that
// are set and reset, flags set by name. The pose side of animation is not part of this engine yet.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"

namespace engine::animation {

enum class ParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    float floatValue = 0.0f;
    int intValue = 0;
    /// The value of a bool, or whether a trigger is set.
    bool boolValue = false;
};

class Animator final : public Component {
public:
    /// Adds a parameter (names are unique: ArgumentError for a second one of the same name).
    void AddParameter(std::string name, ParameterType type);
    /// The parameters in the controller's order.
    const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }

    /// ArgumentError when there is no parameter of that name and type.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;

private:
    AnimatorParameter& Find(const std::string& name, ParameterType type);
    const AnimatorParameter& Find(const std::string& name, ParameterType type) const;

    std::vector<AnimatorParameter> _parameters;
};

}  // namespace engine::animation
