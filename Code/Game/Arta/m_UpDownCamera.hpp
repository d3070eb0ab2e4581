#pragma once

namespace Code::Game::Arta {

/// Tags the camera-state entity.
struct m_UpDownCamera {};

}  // namespace Code::Game::Arta
