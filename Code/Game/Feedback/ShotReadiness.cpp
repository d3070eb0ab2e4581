#include "Code/Game/Feedback/ShotReadiness.hpp"

#include <algorithm>

namespace Code::Game::Feedback {
namespace {

float Share(float left, float total) {
    return total > 0.0f ? std::clamp(left / total, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

ShotReadiness ShotReadiness::Read(const Arta::c_Timer& timer, float timeReload, float timeBeforeShot, bool held) {
    ShotReadiness r;
    // A reload clock at or below zero loads the gun on the next frame, before any release is judged.
    const bool loaded = timer.isReload || timer.timeReload <= 0.0f;
    r.reload = loaded ? 1.0f : 1.0f - Share(timer.timeReload, timeReload);
    // The hold clock only stands at zero before the first release of a battle or when a hold ran out.
    const bool holdOver = timer.TimeIsOver || timer.Time <= 0.0f;
    r.holdLeft = held ? Share(timer.Time, timeBeforeShot) : (holdOver ? 0.0f : 1.0f);
    r.state = holdOver ? ShotState::HoldOver : (loaded ? ShotState::Armed : ShotState::Reloading);
    return r;
}

}  // namespace Code::Game::Feedback
