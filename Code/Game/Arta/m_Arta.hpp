#pragma once

#include "engine/assets/TypeDescriptor.hpp"

namespace Code::Game::Arta {

/// Tags the artillery entity.
struct m_Arta {
    static void Describe(engine::assets::TypeDescriptor<m_Arta>&) {}
};

}  // namespace Code::Game::Arta
