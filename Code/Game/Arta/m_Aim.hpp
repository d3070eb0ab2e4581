#pragma once

#include "engine/assets/TypeDescriptor.hpp"

namespace Code::Game::Arta {

/// Tags the artillery entity as the one that aims.
struct m_Aim {
    static void Describe(engine::assets::TypeDescriptor<m_Aim>&) {}
};

}  // namespace Code::Game::Arta
