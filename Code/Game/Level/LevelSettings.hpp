#pragma once

#include "engine/assets/TypeDescriptor.hpp"
#include "engine/core/Component.hpp"

namespace Code::Game::Level {

/// Level-wide settings placed in a level scene; nothing in the game reads them yet.
class LevelSettings : public engine::Component {
public:
    static void Describe(engine::assets::TypeDescriptor<LevelSettings>& d);

    float ExampleFloat() const { return _exampleFloat; }

private:
    float _exampleFloat = 0.0f;
};

}  // namespace Code::Game::Level
