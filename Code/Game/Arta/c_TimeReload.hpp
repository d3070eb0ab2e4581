#pragma once

namespace Code::Game::Arta {

/// Part of the data model; no system uses it (the reload clock lives in c_Timer).
struct c_TimeReload {
    float timeReload;
    bool isReload;
};

}  // namespace Code::Game::Arta
