#include "Code/VantrelCodeSubmodule/Services/LifeTime/LifeTimeService.hpp"

#include "engine/core/SceneObject.hpp"

namespace Code::VantrelCodeSubmodule::Services::LifeTime {
namespace {

using engine::async::CancellationSource;
using engine::async::CancellationToken;

engine::Ref<LifeTimeService>& CurrentInstance() {
    static engine::Ref<LifeTimeService> instance;
    return instance;
}

// Once the service is gone, every wait that asks it for a token ends at once, as its own waits did.
CancellationToken CancelledToken() {
    static CancellationSource source = [] {
        CancellationSource s;
        s.Cancel();
        return s;
    }();
    return source.Token();
}

bool WasDestroyed() {
    const auto& instance = CurrentInstance();
    return instance.AnchorPtr() && !instance.Alive();
}

}  // namespace

// Past its teardown a service hands out only cancelled tokens and keeps nothing it would never dispose.
bool LifeTimeService::HasEnded() {
    return WasDestroyed() || Instance()._tornDown;
}

void LifeTimeService::Awake() {
    CurrentInstance() = engine::Ref<LifeTimeService>(this);
}

LifeTimeService& LifeTimeService::Instance() {
    return *CurrentInstance();
}

CancellationToken LifeTimeService::GetToken() {
    if (HasEnded()) return CancelledToken();
    return Instance().GetObject().DestroyToken();
}

CancellationToken LifeTimeService::GetTokenFor(int signature) {
    if (HasEnded()) return CancelledToken();
    auto& sources = Instance()._tokenSources;
    if (auto* source = sources.Find(signature)) return (*source)->Token();
    return sources.Add(signature, std::make_shared<CancellationSource>())->Token();
}

void LifeTimeService::CancelFor(int signature) {
    if (HasEnded()) return;
    auto& sources = Instance()._tokenSources;
    auto* entry = sources.Find(signature);
    if (!entry) return;
    // Cancelled while still in the map, so a wait that its callers start again under the same signature
    // gets the cancelled token and ends too; forgotten afterwards, unless a callback already did.
    const std::shared_ptr<CancellationSource> source = *entry;
    struct ForgetAfterwards {
        engine::OrderedMap<int, std::shared_ptr<CancellationSource>>& sources;
        int signature;
        const CancellationSource* source;
        ~ForgetAfterwards() {
            const auto* current = sources.Find(signature);
            if (current && current->get() == source) sources.Remove(signature);
        }
    } forget{sources, signature, source.get()};
    source->Cancel();
}

void LifeTimeService::AddToOnDestroyDisposeList(std::shared_ptr<engine::IDisposable> disposable) {
    if (HasEnded()) {
        // Its list was already disposed: kept there, the object would never be.
        disposable->Dispose();
        return;
    }
    Instance()._disposables.push_back(std::move(disposable));
}

void LifeTimeService::OnDestroy() {
    // Walked by index: callbacks may add sources and disposables, which are ended in the same pass.
    for (std::size_t i = 0; i < _tokenSources.Size(); ++i) {
        const std::shared_ptr<CancellationSource> source = (_tokenSources.begin() + i)->second;
        source->Cancel();
    }
    _tokenSources.Clear();
    for (std::size_t i = 0; i < _disposables.size(); ++i) {
        const std::shared_ptr<engine::IDisposable> disposable = _disposables[i];
        disposable->Dispose();
    }
    _disposables.clear();
    _tornDown = true;
}

}  // namespace Code::VantrelCodeSubmodule::Services::LifeTime
