// A stream fed by hand: values pushed with OnNext reach every current subscriber, in the order they
// subscribed. After OnError or OnCompleted it sends nothing more; a later subscriber is told at once
// how the stream ended. Main thread only.
#pragma once

#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "engine/ui/Observable.hpp"

namespace engine::ui {

/// A shared handle: copies push into and hand out the same stream.
template <class T>
class Subject {
public:
    Subject() : _state(std::make_shared<State>()), _observable(MakeObservable(_state)) {}
    // Copy only: a moved-from handle would be empty, so moves copy.
    Subject(const Subject&) = default;
    Subject& operator=(const Subject&) = default;

    /// Ignored after the end: the subscribers were dropped then.
    void OnNext(const T& value) {
        // A snapshot, because callbacks may subscribe or dispose while the value goes round.
        const auto observers = _state->observers;
        for (const auto& entry : observers) entry.observer->onNext(value);
    }

    void OnError(std::exception_ptr error) {
        if (_state->stopped) return;
        _state->stopped = true;
        _state->error = error;
        for (const auto& entry : std::exchange(_state->observers, {})) entry.observer->onError(error);
    }

    void OnCompleted() {
        if (_state->stopped) return;
        _state->stopped = true;
        for (const auto& entry : std::exchange(_state->observers, {})) entry.observer->onCompleted();
    }

    /// The same stream on every call.
    Observable<T> AsObservable() const { return _observable; }

private:
    struct Entry {
        int id;
        std::shared_ptr<const Observer<T>> observer;
    };

    struct State {
        std::vector<Entry> observers;
        int nextId = 0;
        bool stopped = false;
        std::exception_ptr error;
    };

    static Observable<T> MakeObservable(const std::shared_ptr<State>& state) {
        // Held weakly: a subscriber's callback may hold this very stream, and a strong hold would
        // close a cycle that keeps the state alive forever.
        return Observable<T>([weakState = std::weak_ptr<State>(state)](const Observer<T>& observer) {
            const auto state = weakState.lock();
            if (!state) return Subscription();
            if (state->stopped) {
                if (state->error)
                    observer.onError(state->error);
                else
                    observer.onCompleted();
                return Subscription();
            }
            const int id = state->nextId++;
            state->observers.push_back(Entry{id, std::make_shared<const Observer<T>>(observer)});
            return Subscription([weakState, id] {
                if (const auto state = weakState.lock())
                    std::erase_if(state->observers, [id](const Entry& entry) { return entry.id == id; });
            });
        });
    }

    std::shared_ptr<State> _state;
    Observable<T> _observable;
};

}  // namespace engine::ui
