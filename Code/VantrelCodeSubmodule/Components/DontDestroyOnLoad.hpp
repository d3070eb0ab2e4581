#pragma once

#include "engine/core/Component.hpp"

namespace Code::VantrelCodeSubmodule::Components {

/// Keeps its scene object (and the tree it belongs to) alive across scene loads. At most one per object.
class DontDestroyOnLoad final : public engine::Component {
public:
    void Awake() override;
};

}  // namespace Code::VantrelCodeSubmodule::Components
