#pragma once

namespace Code::Game::Arta {

/// Part of the data model; not a component and without members.
class r_ChangeRandomRangeValue {};

}  // namespace Code::Game::Arta
