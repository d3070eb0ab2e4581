// Cooperative cancellation. A CancellationSource cancels once; its tokens are cheap copies that waits
// check and register callbacks on. Cancel runs the registered callbacks synchronously, in registration
// order, so the waits watching a token end inside the Cancel call. Main thread only.
#pragma once

#include <functional>
#include <memory>

namespace engine::async {

namespace detail {
class CancellationState;
}  // namespace detail

/// Keeps a callback registered on a token. Unregisters on Dispose or destruction, whichever comes
/// first; a callback unregistered during Cancel no longer runs if it has not run yet.
class CancellationRegistration {
public:
    /// A registration with nothing to unregister.
    CancellationRegistration() = default;
    CancellationRegistration(CancellationRegistration&& other) noexcept;
    /// Unregisters the callback held so far before taking over the other one.
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;
    ~CancellationRegistration();

    /// Unregisters the callback; later calls do nothing.
    void Dispose();

private:
    friend class CancellationToken;
    CancellationRegistration(std::shared_ptr<detail::CancellationState> state, int id);

    std::shared_ptr<detail::CancellationState> _state;
    int _id = 0;
};

/// What a wait watches. Copyable; the default token is none: it never cancels.
class CancellationToken {
public:
    CancellationToken() = default;

    bool IsCancellationRequested() const;
    /// Runs `callback` when the source is cancelled; at once, inside this call, when it already is. On
    /// the none token the callback never runs.
    [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state);

    std::shared_ptr<detail::CancellationState> _state;
};

/// Owns one cancellation. Move-only; a source destroyed without Cancel leaves its waits running (its
/// tokens then never cancel).
class CancellationSource {
public:
    CancellationSource();
    CancellationSource(CancellationSource&& other) noexcept = default;
    CancellationSource& operator=(CancellationSource&& other) noexcept = default;
    CancellationSource(const CancellationSource&) = delete;
    CancellationSource& operator=(const CancellationSource&) = delete;
    ~CancellationSource() = default;

    CancellationToken Token() const;
    bool IsCancellationRequested() const;
    /// Runs every registered callback, in registration order, before returning; later calls do
    /// nothing. When callbacks throw, the others still run and the first error is rethrown afterwards.
    void Cancel();

private:
    std::shared_ptr<detail::CancellationState> _state;
};

}  // namespace engine::async
