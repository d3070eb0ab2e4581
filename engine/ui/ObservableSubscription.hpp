// Handles that end subscriptions to observable streams. A Subscription ends its subscription once:
// on Dispose, or when the handle is destroyed, so a handle kept as a member cannot outlive what its
// callbacks point at. Move a handle to whoever should decide when it ends. Main thread only.
#pragma once

#include <functional>
#include <vector>

namespace engine::ui {

class Subscription {
public:
    /// A handle with nothing to end; it reports itself disposed.
    Subscription() = default;
    /// `dispose` runs once, on the first Dispose or at destruction.
    explicit Subscription(std::function<void()> dispose);
    Subscription(Subscription&& other) noexcept;
    /// Ends the subscription held so far before taking over the other one.
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription();

    /// Ends the subscription; later calls do nothing.
    void Dispose();
    bool IsDisposed() const { return !_dispose; }

private:
    std::function<void()> _dispose;
};

/// A group of subscriptions ended together, in the order they were added.
class CompositeDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(CompositeDisposable&& other) noexcept;
    /// Disposes the group held so far before taking over the other one.
    CompositeDisposable& operator=(CompositeDisposable&& other) noexcept;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;
    ~CompositeDisposable();

    /// Once the group is disposed, an added subscription is disposed at once.
    void Add(Subscription subscription);
    /// Disposes every subscription in the order added; later calls do nothing more.
    void Dispose();
    bool IsDisposed() const { return _disposed; }
    /// Subscriptions held and not yet disposed by the group.
    int Count() const { return static_cast<int>(_subscriptions.size()); }

private:
    std::vector<Subscription> _subscriptions;
    bool _disposed = false;
};

}  // namespace engine::ui
