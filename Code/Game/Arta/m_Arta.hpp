#pragma once

namespace Code::Game::Arta {

/// Tags the artillery entity.
struct m_Arta {};

}  // namespace Code::Game::Arta
