#pragma once

#include <memory>
#include <vector>

#include "engine/async/Cancellation.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Disposable.hpp"
#include "engine/core/OrderedMap.hpp"

namespace Code::VantrelCodeSubmodule::Services::LifeTime {

/// Hands out cancellation tokens: one tied to its own object's destruction and one per caller-chosen
/// signature that can be cancelled on demand; disposes registered objects when destroyed. The static
/// operations use the most recently created service. Created before every other component.
class LifeTimeService final : public engine::Component {
public:
    int ExecutionOrder() const override { return -1000000; }

    /// The token cancelled when the current service's object is destroyed (already cancelled when it
    /// has been). Throws MissingReferenceError when no service was ever created.
    static engine::async::CancellationToken GetToken();
    /// The token of `signature`'s source, made on first use.
    static engine::async::CancellationToken GetTokenFor(int signature);
    /// Cancels and forgets `signature`'s source; nothing when there is none.
    static void CancelFor(int signature);
    static void AddToOnDestroyDisposeList(std::shared_ptr<engine::IDisposable> disposable);

    void Awake() override;
    void OnDestroy() override;

private:
    static LifeTimeService& Instance();

    engine::OrderedMap<int, std::unique_ptr<engine::async::CancellationSource>> _tokenSources;
    std::vector<std::shared_ptr<engine::IDisposable>> _disposables;
};

}  // namespace Code::VantrelCodeSubmodule::Services::LifeTime
