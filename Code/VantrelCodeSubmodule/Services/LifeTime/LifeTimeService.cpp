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

void LifeTimeService::Awake() { CurrentInstance() = engine::Ref<LifeTimeService>(this); }

LifeTimeService& LifeTimeService::Instance() { return *CurrentInstance(); }

CancellationToken LifeTimeService::GetToken() {
    if (WasDestroyed()) return CancelledToken();
    return Instance().GetObject().DestroyToken();
}

CancellationToken LifeTimeService::GetTokenFor(int signature) {
    if (WasDestroyed()) return CancelledToken();
    auto& sources = Instance()._tokenSources;
    if (auto* source = sources.Find(signature)) return (*source)->Token();
    return sources.Add(signature, std::make_unique<CancellationSource>())->Token();
}

void LifeTimeService::CancelFor(int signature) {
    if (WasDestroyed()) return;
    auto& sources = Instance()._tokenSources;
    auto* source = sources.Find(signature);
    if (!source) return;
    // Taken out of the map first: the waits it ends may ask for the same signature again.
    auto owned = std::move(*source);
    sources.Remove(signature);
    owned->Cancel();
}

void LifeTimeService::AddToOnDestroyDisposeList(std::shared_ptr<engine::IDisposable> disposable) {
    Instance()._disposables.push_back(std::move(disposable));
}

void LifeTimeService::OnDestroy() {
    auto sources = std::move(_tokenSources);
    _tokenSources.Clear();
    for (auto& [signature, source] : sources) source->Cancel();
    auto disposables = std::move(_disposables);
    _disposables.clear();
    for (auto& disposable : disposables) disposable->Dispose();
}

}  // namespace Code::VantrelCodeSubmodule::Services::LifeTime
