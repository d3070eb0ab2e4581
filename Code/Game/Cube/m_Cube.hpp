#pragma once

#include "engine/assets/TypeDescriptor.hpp"

namespace Code::Game::Cube {

/// Part of the data model; no system uses it.
struct m_Cube {
    static void Describe(engine::assets::TypeDescriptor<m_Cube>&) {}
};

}  // namespace Code::Game::Cube
