#pragma once

#include "engine/assets/TypeDescriptor.hpp"

namespace Code::Game::Arta {

struct c_Shot {
    /// A shot is armed for this frame.
    bool _isShot;

    /// The fields by the names the trace writes.
    static void Describe(engine::assets::TypeDescriptor<c_Shot>& d) { d.Field("_isShot", &c_Shot::_isShot); }
};

}  // namespace Code::Game::Arta
