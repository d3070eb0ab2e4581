#include "engine/ui/ObservableSubscription.hpp"

#include <utility>

namespace engine::ui {

Subscription::Subscription(std::function<void()> dispose) : _dispose(std::move(dispose)) {}

Subscription::Subscription(Subscription&& other) noexcept : _dispose(std::exchange(other._dispose, nullptr)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Dispose();
        _dispose = std::exchange(other._dispose, nullptr);
    }
    return *this;
}

Subscription::~Subscription() {
    Dispose();
}

void Subscription::Dispose() {
    // Cleared before the call, so a dispose action that reaches this handle again finds it ended.
    if (auto dispose = std::exchange(_dispose, nullptr)) dispose();
}

CompositeDisposable::CompositeDisposable(CompositeDisposable&& other) noexcept
    : _subscriptions(std::exchange(other._subscriptions, {})), _disposed(other._disposed) {}

CompositeDisposable& CompositeDisposable::operator=(CompositeDisposable&& other) noexcept {
    if (this != &other) {
        Dispose();
        _subscriptions = std::exchange(other._subscriptions, {});
        _disposed = other._disposed;
    }
    return *this;
}

CompositeDisposable::~CompositeDisposable() {
    Dispose();
}

void CompositeDisposable::Add(Subscription subscription) {
    if (_disposed)
        subscription.Dispose();
    else
        _subscriptions.push_back(std::move(subscription));
}

void CompositeDisposable::Dispose() {
    _disposed = true;
    // Taken out first: a subscription's dispose action may Add to this group, which must not grow the
    // vector being walked.
    auto subscriptions = std::exchange(_subscriptions, {});
    for (auto& subscription : subscriptions) subscription.Dispose();
}

}  // namespace engine::ui
