// The camera director: drives the real camera from the virtual camera in play (active and enabled, the
// highest priority, the first in hierarchy order on a tie). It blends between views with ease in-out
// (CameraBlend::DefaultBlendTime, or the incoming view's CameraBlend), cuts into and out of a view that
// carries a CameraShake, and shakes by smooth noise of game time: the same run gives the same camera.
// A view with a CameraFraming is moved to fit its points to the viewport (see CameraFraming).
#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <unordered_map>

#include "engine/cameras/VirtualCamera.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/Camera.hpp"

namespace engine {
class SceneManager;
}

namespace engine::cameras {

class CameraShake;

/// What a shake adds to a view at one moment.
struct ShakeOffset {
    /// World units; its length is at most the amplitude.
    glm::vec3 position{0.0f};
    /// Applied in the view's own axes; turns by at most twice the amplitude, in degrees.
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class CameraDirector {
public:
    /// Picks the view in play, advances a running blend by `deltaTime` seconds and places the camera for
    /// game time `time` seconds. Without any view in play the camera stays where it was.
    const render::Camera& Update(const SceneManager& scenes, float deltaTime, double time);

    /// The size in pixels of the picture the camera is for, which framed views fit to; until it is set,
    /// framed views keep their scene placement.
    void SetViewport(glm::vec2 pixels) { _viewport = pixels; }

    /// The camera placed by the last Update (the render::Camera defaults before the first view).
    const render::Camera& Output() const { return _output; }
    /// The view driving the camera; empty before the first one was in play or once it is destroyed.
    const Ref<VirtualCamera>& ActiveCamera() const { return _active; }
    /// True until the blend has run its time (to within a microsecond, so frame times that add up to it end it).
    bool Blending() const { return _blendElapsed + 1e-6f < _blendTime; }

    /// The offset `shake` gives at game time `time` seconds.
    static ShakeOffset ShakeAt(const CameraShake& shake, double time);

private:
    // Every view seen so far, with where its follow target stood when the view first had it.
    struct TrackedView {
        Ref<VirtualCamera> camera;
        Ref<Transform> follow;
        glm::vec3 followStart{0.0f};
    };

    VirtualCamera* ChooseView(const SceneManager& scenes);
    void SwitchTo(VirtualCamera& view);
    render::Camera PoseOf(const TrackedView& view) const;

    glm::vec2 _viewport{0.0f};
    std::unordered_map<const void*, TrackedView> _views;
    Ref<VirtualCamera> _active;
    bool _placed = false;
    render::Camera _output;
    render::Camera _blendFrom;
    float _blendTime = 0.0f;
    float _blendElapsed = 0.0f;
};

}  // namespace engine::cameras
