#pragma once

#include "engine/assets/TypeDescriptor.hpp"

namespace Code::Game::Arta {

/// Tags the camera-state entity.
struct m_UpDownCamera {
    static void Describe(engine::assets::TypeDescriptor<m_UpDownCamera>&) {}
};

}  // namespace Code::Game::Arta
