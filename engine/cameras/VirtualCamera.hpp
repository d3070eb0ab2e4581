// Virtual cameras: scene components that each describe one view (where to follow, what to look at,
// the lens and a priority). A view is in play while its scene object is active; the camera director
// picks among the views in play and drives the real camera.
#pragma once

#include <utility>

#include "engine/assets/TypeDescriptor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"

namespace engine::cameras {

/// The optics of a view.
struct Lens {
    /// Vertical field of view, degrees.
    float verticalFov = 60.0f;
    /// Near and far clip distances, world units, 0 < near < far.
    float nearClip = 0.1f;
    float farClip = 500.0f;

    bool operator==(const Lens&) const = default;
};

class VirtualCamera final : public Component {
public:
    static void Describe(assets::TypeDescriptor<VirtualCamera>& d);

    /// The transform the view follows; empty for a view that stays where its object is.
    const Ref<Transform>& Follow() const { return _follow; }
    void SetFollow(Ref<Transform> follow) { _follow = std::move(follow); }
    /// The transform the view aims at; empty for a view that keeps its object's rotation.
    const Ref<Transform>& LookAt() const { return _lookAt; }
    void SetLookAt(Ref<Transform> lookAt) { _lookAt = std::move(lookAt); }

    Lens GetLens() const { return {_verticalFov, _nearClip, _farClip}; }
    void SetLens(const Lens& lens);

    /// Among the views in play, the one with the highest priority wins.
    int Priority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }

private:
    Ref<Transform> _follow;
    Ref<Transform> _lookAt;
    // Flat, so the stored data names each lens value.
    float _verticalFov = Lens{}.verticalFov;
    float _nearClip = Lens{}.nearClip;
    float _farClip = Lens{}.farClip;
    int _priority = 10;
};

}  // namespace engine::cameras
