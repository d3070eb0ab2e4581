// Caps the size of files this process (and the processes it starts) may write, like a full disk:
// writes past the cap fail with EFBIG instead of raising SIGXFSZ. For the length of a scope.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace barrage::testing {

class FileSizeCap {
public:
    explicit FileSizeCap(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &_saved);
        _previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit capped = _saved;
        capped.rlim_cur = bytes;
        _capped = ::setrlimit(RLIMIT_FSIZE, &capped) == 0;
    }
    ~FileSizeCap() {
        ::setrlimit(RLIMIT_FSIZE, &_saved);
        std::signal(SIGXFSZ, _previousHandler);
    }
    FileSizeCap(const FileSizeCap&) = delete;
    FileSizeCap& operator=(const FileSizeCap&) = delete;
    bool Capped() const { return _capped; }

private:
    rlimit _saved{};
    void (*_previousHandler)(int) = nullptr;
    bool _capped = false;
};

}  // namespace barrage::testing
