/*
 * Works out one camera pose per frame from the virtual cameras in the scenes. Update has
 * ChooseView refresh the tracked views and pick one, calls SwitchTo when the pick has changed,
 * builds the pose with PoseOf, then applies blend, shake and lens limits in that order. The result
 * is kept as the output, which is also the starting point of the next blend. Shake depends on the
 * time passed in and not on earlier frames, while blends and follow offsets rely on state kept
 * between calls.
 */
#include "engine/cameras/CameraDirector.hpp"

#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/cameras/CameraBlend.hpp"
#include "engine/cameras/CameraFraming.hpp"
#include "engine/cameras/CameraShake.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/ui/HudElements.hpp"

namespace engine::cameras {
namespace {

// Noise channels: three for the position offset, three for the rotation axis and angle.
constexpr std::uint64_t PositionChannel = 0;
constexpr std::uint64_t RotationChannel = 3;

// A fixed pseudo-random value in -1..1 for a lattice point of one channel (splitmix64 finaliser).
float LatticeValue(std::int64_t point, std::uint64_t channel) {
    // The unsigned arithmetic wraps by design, which also makes negative points valid input.
    std::uint64_t z = static_cast<std::uint64_t>(point) * 0x9E3779B97F4A7C15ull + channel * 0xD1B54A32D192ED03ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly; dividing by 2^23 gives 0 to just under 2, shifted to -1
    // to just under 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 23) - 1.0f;
}

// Value noise: lattice values joined by a smoothstep, so it has no jumps and no kinks.
float SmoothNoise(double x, std::uint64_t channel) {
    // Floor rather than truncation keeps the fraction in 0..1 below zero too: -0.25 gives point -1
    // and fraction 0.75.
    const double floor = std::floor(x);
    const auto point = static_cast<std::int64_t>(floor);
    const auto f = static_cast<float>(x - floor);
    const float s = f * f * (3.0f - 2.0f * f);
    return glm::mix(LatticeValue(point, channel), LatticeValue(point + 1, channel), s);
}

// A smooth vector no longer than 1.
glm::vec3 NoiseVector(double x, std::uint64_t firstChannel) {
    const glm::vec3 v(SmoothNoise(x, firstChannel), SmoothNoise(x, firstChannel + 1), SmoothNoise(x, firstChannel + 2));
    const float length = glm::length(v);
    // Three components of up to 1 can reach a length of about 1.73, so longer vectors are scaled
    // back. Shorter ones stay as they are, which keeps the motion varied.
    return length > 1.0f ? v / length : v;
}

bool HasShake(const VirtualCamera& view) {
    const auto* shake = view.GetObject().GetComponent<CameraShake>();
    return shake && shake->Enabled();
}

float BlendTimeInto(const VirtualCamera& view) {
    const auto* blend = view.GetObject().GetComponent<CameraBlend>();
    // A disabled CameraBlend counts as none, so the view gets the default time and not a cut.
    return blend && blend->Enabled() ? blend->blendTime : CameraBlend::DefaultBlendTime;
}

// Lens data the back end would refuse is brought into range instead.
void KeepLensValid(render::Camera& camera) {
    const Lens fallback;
    if (!std::isfinite(camera.verticalFovDegrees)) camera.verticalFovDegrees = fallback.verticalFov;
    camera.verticalFovDegrees = glm::clamp(camera.verticalFovDegrees, 1.0f, 179.0f);
    // The near plane is settled first because the far plane is checked against it: near 2 with far
    // 1 gives a far plane of 2000.
    if (!std::isfinite(camera.nearClip) || camera.nearClip <= 0.0f) camera.nearClip = fallback.nearClip;
    if (!std::isfinite(camera.farClip) || camera.farClip <= camera.nearClip) camera.farClip = camera.nearClip * 1000.0f;
}

render::Camera Mix(const render::Camera& from, const render::Camera& to, float t) {
    render::Camera mixed;
    mixed.position = glm::mix(from.position, to.position, t);
    mixed.rotation = glm::slerp(from.rotation, to.rotation, t);
    mixed.verticalFovDegrees = glm::mix(from.verticalFovDegrees, to.verticalFovDegrees, t);
    mixed.nearClip = glm::mix(from.nearClip, to.nearClip, t);
    mixed.farClip = glm::mix(from.farClip, to.farClip, t);
    return mixed;
}

}  // namespace

ShakeOffset CameraDirector::ShakeAt(const CameraShake& shake, double time) {
    // Frequency is the number of lattice points passed per second, so a higher one shakes faster
    // without going further.
    const double x = time * static_cast<double>(shake.frequency);
    const float amplitude = std::abs(shake.amplitude);
    ShakeOffset offset;
    offset.position = amplitude * NoiseVector(x, PositionChannel);
    // The vector holds axis and angle in one: its direction is the axis and its length the
    // degrees. An amplitude of 0.5 turns by at most 1 degree. A zero vector has no axis, so the
    // rotation then stays the identity.
    const glm::vec3 turn = 2.0f * amplitude * NoiseVector(x, RotationChannel);
    if (const float degrees = glm::length(turn); degrees > 0.0f)
        offset.rotation = glm::angleAxis(glm::radians(degrees), turn / degrees);
    return offset;
}

const render::Camera& CameraDirector::Update(const SceneManager& scenes, float deltaTime, double time) {
    VirtualCamera* view = ChooseView(scenes);
    // The active view and the blend clock are left alone as well, so a blend resumes where it
    // stopped if the same view comes back.
    if (!view) return _output;
    // The frame that switches adds no time, so a blend starts at exactly 0 and its first picture
    // matches the last one before the switch.
    if (view == _active.Get())
        _blendElapsed += deltaTime;
    else
        SwitchTo(*view);

    // ChooseView has just entered this view in the map, so the lookup cannot fail. The pose is
    // rebuilt on each call, so a blend heads for where the view is now, even if it moves.
    render::Camera placed = PoseOf(_views.at(view->Anchor().get()));
    if (Blending())
        placed = Mix(_blendFrom, placed, tween::Evaluate(tween::Ease::InOutCubic, _blendElapsed / _blendTime));
    // Added after the blend so that easing does not weaken it; the offset is not fed back into the
    // view's own transform.
    if (const auto* shake = view->GetObject().GetComponent<CameraShake>(); shake && shake->Enabled()) {
        const ShakeOffset offset = ShakeAt(*shake, time);
        placed.position += offset.position;
        placed.rotation = placed.rotation * offset.rotation;
    }
    KeepLensValid(placed);
    _output = placed;
    _placed = true;
    return _output;
}

VirtualCamera* CameraDirector::ChooseView(const SceneManager& scenes) {
    // The keys are raw addresses, so entries of destroyed views go before the scan; no follow
    // start can then outlast its view.
    for (auto it = _views.begin(); it != _views.end();) it = it->second.camera ? std::next(it) : _views.erase(it);

    VirtualCamera* chosen = nullptr;
    // Inactive views are tracked too, so a follow offset counts from the scene's start, not the switch.
    scenes.VisitAll(true, [&](const SceneObject& object) {
        for (const auto& component : object.Components()) {
            auto* view = dynamic_cast<VirtualCamera*>(component.get());
            if (!view) continue;
            TrackedView& tracked = _views[view->Anchor().get()];
            if (!tracked.camera) tracked.camera = Ref<VirtualCamera>(view);
            // A changed target restarts the offset from where the new target stands now, so the
            // camera returns to its own placement instead of jumping by the old distance.
            if (tracked.follow != view->Follow()) {
                tracked.follow = view->Follow();
                if (tracked.follow) tracked.followStart = tracked.follow->Position();
            }
            // The strict comparison keeps the earlier view on a tie: of priorities 10, 20 and 20
            // the second view wins.
            if (view->IsActiveAndEnabled() && (!chosen || view->Priority() > chosen->Priority())) chosen = view;
        }
        return true;
    });
    return chosen;
}

void CameraDirector::SwitchTo(VirtualCamera& view) {
    // Blend only between two live, steady views; a new scene, a first view or a shake cuts.
    const VirtualCamera* previous = _active.Get();
    // The previous view has to be read before _active is replaced below. It is null when that view
    // was destroyed, for instance with its scene.
    const bool cut = !_placed || !previous || HasShake(*previous) || HasShake(view) || BlendTimeInto(view) <= 0.0f;
    _active = Ref<VirtualCamera>(view);
    _blendElapsed = 0.0f;
    // A length of 0 makes Blending false at once, so Update uses the new view's pose unmixed.
    _blendTime = cut ? 0.0f : BlendTimeInto(view);
    // This is still the last frame's picture, because Update stores the new one later. A switch in
    // the middle of a blend therefore carries on from what is on screen.
    _blendFrom = _output;
}

render::Camera CameraDirector::PoseOf(const TrackedView& view) const {
    const VirtualCamera& camera = *view.camera;
    const Transform& transform = camera.GetTransform();
    render::Camera pose;
    pose.position = transform.Position();
    // Adds how far the target has moved, not where it is: a camera at x = 0 whose target went from
    // x = 2 to x = 5 stands at x = 3.
    if (view.follow) pose.position += view.follow->Position() - view.followStart;
    pose.rotation = transform.Rotation();
    // Aims from the position after the follow offset. When LookRotation gives no result, the
    // transform's own rotation stays.
    if (const Ref<Transform>& target = camera.LookAt())
        if (const auto aim = LookRotation(target->Position() - pose.position)) pose.rotation = *aim;
    const Lens lens = camera.GetLens();
    pose.verticalFovDegrees = lens.verticalFov;
    pose.nearClip = lens.nearClip;
    pose.farClip = lens.farClip;
    // Framing comes last because it works from the finished rotation and lens. It replaces the
    // position alone, and without a result the pose keeps the one it had.
    if (const auto* framing = camera.GetObject().GetComponent<CameraFraming>(); framing && framing->Enabled())
        if (const auto framed = FramedPosition(pose, _viewport, framing->points,
                                               framing->screenInsets * ui::HudScale(_viewport), framing->anchor))
            pose.position = *framed;
    return pose;
}

}  // namespace engine::cameras
