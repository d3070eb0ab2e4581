#pragma once

namespace Code::Game::Cube {

/// Part of the data model; no system uses it.
struct m_Cube {};

}  // namespace Code::Game::Cube
