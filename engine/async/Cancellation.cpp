#include "engine/async/Cancellation.hpp"

#include <algorithm>
#include <cassert>
#include <exception>
#include <utility>
#include <vector>

namespace engine::async {
namespace detail {

class CancellationState {
public:
    struct Entry {
        int id;
        std::function<void()> callback;
    };

    bool cancelled = false;
    std::vector<Entry> entries;
    int nextId = 1;
};

}  // namespace detail

CancellationRegistration::CancellationRegistration(std::shared_ptr<detail::CancellationState> state, int id)
    : _state(std::move(state)), _id(id) {}

CancellationRegistration::CancellationRegistration(CancellationRegistration&& other) noexcept
    : _state(std::exchange(other._state, nullptr)), _id(other._id) {}

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
    if (this != &other) {
        Dispose();
        _state = std::exchange(other._state, nullptr);
        _id = other._id;
    }
    return *this;
}

CancellationRegistration::~CancellationRegistration() {
    Dispose();
}

void CancellationRegistration::Dispose() {
    const auto state = std::exchange(_state, nullptr);
    if (!state) return;
    auto& entries = state->entries;
    const auto entry = std::find_if(entries.begin(), entries.end(), [this](const auto& e) { return e.id == _id; });
    if (entry == entries.end()) return;
    // Cancel walks the entries by index, so while it runs an entry is only emptied, never erased.
    if (state->cancelled)
        entry->callback = nullptr;
    else
        entries.erase(entry);
}

CancellationToken::CancellationToken(std::shared_ptr<detail::CancellationState> state) : _state(std::move(state)) {}

bool CancellationToken::IsCancellationRequested() const {
    return _state && _state->cancelled;
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!_state) return {};
    if (_state->cancelled) {
        callback();
        return {};
    }
    const int id = _state->nextId++;
    _state->entries.push_back({id, std::move(callback)});
    return CancellationRegistration(_state, id);
}

CancellationSource::CancellationSource() : _state(std::make_shared<detail::CancellationState>()) {}

CancellationToken CancellationSource::Token() const {
    assert(_state && "CancellationSource used after being moved from");
    return CancellationToken(_state);
}

bool CancellationSource::IsCancellationRequested() const {
    assert(_state && "CancellationSource used after being moved from");
    return _state->cancelled;
}

void CancellationSource::Cancel() {
    assert(_state && "CancellationSource used after being moved from");
    // Held here: a callback may destroy this source (its owner unwinds), and the walk needs the state.
    const auto state = _state;
    if (state->cancelled) return;
    state->cancelled = true;
    std::exception_ptr firstError;
    // Nothing is appended during the walk (Register runs callbacks at once from now on), so indexes stay
    // valid; each callback is moved out first because running it may dispose its own registration.
    for (std::size_t i = 0; i < state->entries.size(); ++i) {
        auto callback = std::exchange(state->entries[i].callback, nullptr);
        if (!callback) continue;
        try {
            callback();
        } catch (...) {
            if (!firstError) firstError = std::current_exception();
        }
    }
    state->entries.clear();
    if (firstError) std::rethrow_exception(firstError);
}

}  // namespace engine::async
