#pragma once

#include "engine/assets/TypeDescriptor.hpp"

namespace Code::Game::Arta {

/// Part of the data model; no system uses it (the reload clock lives in c_Timer).
struct c_TimeReload {
    float timeReload;
    bool isReload;

    /// The fields by the names the trace writes.
    static void Describe(engine::assets::TypeDescriptor<c_TimeReload>& d) {
        d.Field("timeReload", &c_TimeReload::timeReload).Field("isReload", &c_TimeReload::isReload);
    }
};

}  // namespace Code::Game::Arta
