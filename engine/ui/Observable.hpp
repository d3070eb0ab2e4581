// A minimal reactive stream. An Observable is a shared, copyable handle to a subscribe function that
// is run once per subscriber. Every subscriber is guaranteed the usual contract whatever the source
// does: values, then at most one error or completion, and nothing after that or after its
// subscription is disposed (even from inside its own callback). Main thread only.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/ui/ObservableSubscription.hpp"

namespace engine::ui {

/// The message of a stream error: what() of a std::exception, a fixed text for anything else.
std::string ErrorMessage(const std::exception_ptr& error);

namespace detail {
/// Logs an error that reached a subscriber without an error handler.
void ReportUnhandledError(const std::exception_ptr& error);
}  // namespace detail

template <class T>
struct Observer {
    std::function<void(const T&)> onNext;
    std::function<void(std::exception_ptr)> onError;
    std::function<void()> onCompleted;
};

template <class T>
class Observable {
public:
    using OnNext = std::function<void(const T&)>;
    using OnError = std::function<void(std::exception_ptr)>;
    using OnCompleted = std::function<void()>;
    /// Starts one subscription: delivers to the observer (whose three callbacks are always set) and
    /// returns what ends the subscription.
    using SubscribeFunction = std::function<Subscription(const Observer<T>&)>;

    explicit Observable(SubscribeFunction subscribe)
        : _subscribe(std::make_shared<const SubscribeFunction>(std::move(subscribe))) {}

    /// Without `onError`, an error is written to the engine log. The subscription lasts until the
    /// returned handle is disposed or destroyed.
    [[nodiscard]] Subscription Subscribe(OnNext onNext, OnError onError = {}, OnCompleted onCompleted = {}) const {
        // The gate enforces the contract for every source, including one still calling an observer
        // it was told to drop (a subject walking its subscribers).
        auto open = std::make_shared<bool>(true);
        const Observer<T> gated{[open, onNext = std::move(onNext)](const T& value) {
                                    if (*open && onNext) onNext(value);
                                },
                                [open, onError = std::move(onError)](std::exception_ptr error) {
                                    if (!*open) return;
                                    *open = false;
                                    if (onError)
                                        onError(error);
                                    else
                                        detail::ReportUnhandledError(error);
                                },
                                [open, onCompleted = std::move(onCompleted)] {
                                    if (!*open) return;
                                    *open = false;
                                    if (onCompleted) onCompleted();
                                }};
        // Shared because std::function needs a copyable action and a Subscription is move-only.
        auto upstream = std::make_shared<Subscription>((*_subscribe)(gated));
        return Subscription([open, upstream] {
            *open = false;
            upstream->Dispose();
        });
    }

    /// The values for which `predicate` is true. A predicate that throws ends the stream with that
    /// error.
    Observable Where(std::function<bool(const T&)> predicate) const {
        return Observable([source = *this, predicate = std::move(predicate)](const Observer<T>& downstream) {
            return source.Subscribe(
                [predicate, downstream](const T& value) {
                    bool passes = false;
                    try {
                        passes = predicate(value);
                    } catch (...) {
                        downstream.onError(std::current_exception());
                        return;
                    }
                    if (passes) downstream.onNext(value);
                },
                downstream.onError, downstream.onCompleted);
        });
    }

    /// Two handles are equal when they refer to the same stream.
    bool operator==(const Observable& other) const { return _subscribe == other._subscribe; }

private:
    std::shared_ptr<const SubscribeFunction> _subscribe;
};

}  // namespace engine::ui
