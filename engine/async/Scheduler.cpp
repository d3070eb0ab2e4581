/*
 * Keeps suspended waits in one process-wide list and resumes their coroutines. Add queues a wait;
 * Tick, Reset or a token's cancel callback later passes it to End, which runs the coroutine on the
 * spot. That coroutine may start or end other waits, so Tick and Reset first move the list out and
 * check `ended` before each wait.
 */
#include "engine/async/Scheduler.hpp"

#include <cassert>
#include <utility>
#include <vector>

#include "engine/core/Errors.hpp"

namespace engine::async {
namespace {

struct SchedulerState {
    // May hold waits already ended early; every walk skips them and Tick drops them.
    std::vector<std::shared_ptr<detail::PendingWait>> waits;
    // Kept apart from waits.size(): after one of three waits is cancelled, the list still holds 3
    // until the next tick, but this is 2.
    int pendingCount = 0;
    bool ticking = false;
    bool resetting = false;
};

SchedulerState& State() {
    static SchedulerState state;
    return state;
}

bool IsDue(detail::PendingWait& wait) {
    try {
        return wait.isDue();
    } catch (...) {
        wait.error = std::current_exception();
        return true;
    }
}

}  // namespace

void Scheduler::Tick() {
    auto& state = State();
    assert(!state.ticking && "Scheduler::Tick called from inside a tick");
    assert(!state.resetting && "Scheduler::Tick called from inside Reset");
    state.ticking = true;
    // Waits added by the coroutines resumed below land in the emptied list and wait for the next tick.
    const auto current = std::exchange(state.waits, {});
    std::vector<std::shared_ptr<detail::PendingWait>> stillWaiting;
    for (const auto& wait : current) {
        if (wait->ended) continue;
        if (IsDue(*wait))
            End(*wait, wait->error);
        else
            stillWaiting.push_back(wait);
    }
    // Older waits go first to keep the start order: with A and B still waiting and C started
    // during this tick, the next asks A, B, C.
    stillWaiting.insert(stillWaiting.end(), state.waits.begin(), state.waits.end());
    state.waits = std::move(stillWaiting);
    state.ticking = false;
}

int Scheduler::PendingCount() {
    return State().pendingCount;
}

void Scheduler::Reset() {
    auto& state = State();
    assert(!state.ticking && "Scheduler::Reset called from inside a tick");
    if (state.resetting) return;
    state.resetting = true;
    const auto waits = std::exchange(state.waits, {});
    for (const auto& wait : waits)
        if (!wait->ended) End(*wait, std::make_exception_ptr(OperationCancelledError()));
    state.resetting = false;
}

bool Scheduler::IsResetting() {
    return State().resetting;
}

void Scheduler::Add(std::shared_ptr<detail::PendingWait> wait) {
    auto& state = State();
    assert(!state.resetting && "a wait was queued while the scheduler resets");
    state.waits.push_back(std::move(wait));
    ++state.pendingCount;
}

void Scheduler::End(detail::PendingWait& wait, std::exception_ptr error) {
    assert(!wait.ended && "a wait ended twice");
    // Bookkeeping precedes the resume: the coroutine reads the error as it wakes, and `ended`
    // stops a cancel callback from ending this wait again.
    wait.ended = true;
    wait.error = std::move(error);
    --State().pendingCount;
    wait.coroutine.resume();
}

}  // namespace engine::async
