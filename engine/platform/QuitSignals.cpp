/*
 * Turns termination signals into a flag that the program polls, and restores the former handlers
 * on destruction.
 */
#include "engine/platform/QuitSignals.hpp"

#include <cassert>

namespace engine::platform {
namespace {

// A handler may interrupt any instruction, so it does no more than set this flag, which all
// instances share.
volatile std::sig_atomic_t received = 0;

void Note(int) {
    received = 1;
}

}  // namespace

QuitSignals::QuitSignals() {
    // Cleared before the handlers go in, so a signal arriving right after is kept.
    received = 0;
    struct sigaction action {};
    action.sa_handler = Note;
    sigemptyset(&action.sa_mask);
    [[maybe_unused]] const bool installed =
        ::sigaction(SIGTERM, &action, &_previousTerm) == 0 && ::sigaction(SIGINT, &action, &_previousInt) == 0;
    assert(installed && "QuitSignals: sigaction refused a valid signal");
}

QuitSignals::~QuitSignals() {
    ::sigaction(SIGTERM, &_previousTerm, nullptr);
    ::sigaction(SIGINT, &_previousInt, nullptr);
}

bool QuitSignals::Received() const {
    return received != 0;
}

}  // namespace engine::platform
