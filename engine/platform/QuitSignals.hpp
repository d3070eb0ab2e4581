// SIGTERM and SIGINT as a quit request for the length of a scope (the frame loop), so the game ends
// through its usual path and stores the progress; outside it they end the process at once.
#pragma once

#include <csignal>

namespace engine::platform {

class QuitSignals {
public:
    /// Installs the handlers; the ones before are put back when the object goes.
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    /// True once either signal arrived while the object lived.
    bool Received() const;

private:
    struct sigaction _previousTerm {};
    struct sigaction _previousInt {};
};

}  // namespace engine::platform
