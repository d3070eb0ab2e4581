#include "engine/ui/UpdateStream.hpp"

#include <memory>

#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"

namespace engine::ui {
namespace {

// Emits the frame's event from the object's own Update, so it runs exactly while the object is active.
class UpdateEmitter final : public Component {
public:
    Observable<int> Stream() const { return _subject.AsObservable(); }
    void Update() override { _subject.OnNext(Time::FrameCount()); }
    void OnDestroy() override { _subject.OnCompleted(); }

private:
    Subject<int> _subject;
};

}  // namespace

Observable<int> UpdateAsObservable(Component& owner) {
    SceneObject& object = owner.GetObject();
    auto* emitter = object.GetComponent<UpdateEmitter>();
    if (!emitter) emitter = &object.AddComponent<UpdateEmitter>();
    return emitter->Stream();
}

void AddTo(Subscription subscription, Component& owner) {
    auto held = std::make_shared<Subscription>(std::move(subscription));
    owner.GetObject().OnDestroyed([held] { held->Dispose(); });
}

}  // namespace engine::ui
