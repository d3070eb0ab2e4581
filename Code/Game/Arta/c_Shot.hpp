#pragma once

namespace Code::Game::Arta {

struct c_Shot {
    /// A shot is armed for this frame.
    bool _isShot;
};

}  // namespace Code::Game::Arta
