// Per-frame event streams of a component's object, and subscriptions bound to a component's lifetime.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/ui/Observable.hpp"
#include "engine/ui/ObservableSubject.hpp"

namespace engine::ui {

/// One event per frame (the frame number) while `owner`'s object is active, at the per-frame update
/// step; the stream completes when the object is destroyed.
Observable<int> UpdateAsObservable(Component& owner);

/// Keeps `subscription` alive until `owner`'s object is destroyed, then disposes it.
void AddTo(Subscription subscription, Component& owner);

}  // namespace engine::ui
