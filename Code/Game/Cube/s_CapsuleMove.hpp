#pragma once

namespace Code::Game::Cube {

/// Not a system: a type without members kept in the data model.
class s_CapsuleMove {};

}  // namespace Code::Game::Cube
