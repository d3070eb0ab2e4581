#pragma once

#include <utility>

#include "engine/ui/ObservableSubscription.hpp"

namespace Code::VantrelCodeSubmodule::Extensions {

struct DisposableExtensions final {
    /// Adds each subscription to the group, in argument order.
    template <class... Subscriptions>
    static void AddRange(engine::ui::CompositeDisposable& compositeDisposable, Subscriptions&&... disposables) {
        (compositeDisposable.Add(std::forward<Subscriptions>(disposables)), ...);
    }
};

}  // namespace Code::VantrelCodeSubmodule::Extensions
