#pragma once

namespace Code::Game::Arta {

/// Tags the artillery entity as the one that aims.
struct m_Aim {};

}  // namespace Code::Game::Arta
