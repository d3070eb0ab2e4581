#pragma once

namespace Code::VantrelCodeSubmodule::HUD {

/// Marks a switchable screen: its scene object is what the screen service shows and hides.
class IScreen {
public:
    virtual ~IScreen() = default;
};

}  // namespace Code::VantrelCodeSubmodule::HUD
