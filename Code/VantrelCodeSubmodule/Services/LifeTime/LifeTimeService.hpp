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
    /// Disposed with the service; disposed at once when the service has already been torn down.
    static void AddToOnDestroyDisposeList(std::shared_ptr<engine::IDisposable> disposable);

    void Awake() override;
    void OnDestroy() override;

private:
    static LifeTimeService& Instance();
    static bool HasEnded();

    // Shared so that a source stays alive while its cancellation runs, whatever its callbacks remove.
    engine::OrderedMap<int, std::shared_ptr<engine::async::CancellationSource>> _tokenSources;
    std::vector<std::shared_ptr<engine::IDisposable>> _disposables;
    bool _tornDown = false;
};

}  // namespace Code::VantrelCodeSubmodule::Services::LifeTime
