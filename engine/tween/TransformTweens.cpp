/*
 * Tweens a Transform's scale or rotation. Each factory wraps a core in a tween handle; the core's
 * Begin fixes the end points of the motion, and Render then passes eased progress to Apply, which
 * writes the blended value to the target. Begin must therefore come before the first Render.
 * Look-at is a world-space rotation whose end is worked out in Begin.
 */
#include "engine/tween/TransformTweens.hpp"

#include <cassert>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace engine::tween {
namespace {

// Render and Target() dereference the reference with no check of their own, so HasLiveTarget must
// hold before either is used.
class TransformTween : public detail::TweenCore {
public:
    TransformTween(Ref<Transform> target, float duration) : TweenCore(duration), _target(std::move(target)) {}
    bool HasLiveTarget() const override { return _target.Alive(); }

protected:
    // The loop number is ignored: the pose depends on eased progress alone, so it can be rendered
    // forwards or backwards.
    void Render(int, float easedProgress) override { Apply(*_target, easedProgress); }
    virtual void Apply(Transform& target, float easedProgress) = 0;
    Transform& Target() const { return *_target; }

private:
    Ref<Transform> _target;
};

class ScaleCore final : public TransformTween {
public:
    ScaleCore(Ref<Transform> target, const glm::vec3& to, float duration)
        : TransformTween(std::move(target), duration), _to(to) {}

    void SetFrom(const glm::vec3& from) {
        assert(!HasStarted() && "From() must come before the tween starts");
        if (!HasLiveTarget()) return;
        // The current scale becomes the end, replacing the one given to DoScale, and must be read
        // before SetLocalScale below overwrites it. At scale 2, From(0) runs from 0 to 2.
        _to = Target().LocalScale();
        _from = from;
        _fromGiven = true;
        Target().SetLocalScale(from);
    }

private:
    void Begin() override {
        // Read at the start rather than at creation, so scale changes made in between count, such
        // as those of an earlier tween in a sequence.
        if (!_fromGiven) _from = Target().LocalScale();
    }
    // The weighted form lands exactly on either end, where a + (b - a) * t may miss by a rounding.
    void Apply(Transform& target, float t) override { target.SetLocalScale(_from * (1.0f - t) + _to * t); }

    glm::vec3 _from{1.0f};
    glm::vec3 _to;
    bool _fromGiven = false;
};

class RotationCore : public TransformTween {
public:
    RotationCore(Ref<Transform> target, const glm::quat& to, Space space, float duration)
        : TransformTween(std::move(target), duration), _to(to), _space(space) {}

protected:
    /// The rotation to reach, decided when the tween starts.
    virtual glm::quat ResolveEnd(const Transform&) const { return _to; }

private:
    void Begin() override {
        const Transform& target = Target();
        _from = _space == Space::World ? target.Rotation() : target.LocalRotation();
        // Comes after _from is read and replaces _to for good, so later moves of the target do not
        // change the goal.
        _to = ResolveEnd(target);
    }

    void Apply(Transform& target, float t) override {
        // glm's slerp takes the short arc and extrapolates for overshooting eases; the ends are pinned exact.
        const glm::quat rotation = t == 0.0f ? _from : t == 1.0f ? _to : glm::slerp(_from, _to, t);
        // Writes in the same space that Begin read from; mixing the two would make a child of a
        // rotated parent jump.
        if (_space == Space::World)
            target.SetRotation(rotation);
        else
            target.SetLocalRotation(rotation);
    }

    glm::quat _from{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat _to;
    Space _space;
};

class LookAtCore final : public RotationCore {
public:
    // The identity rotation only fills the base's end value until Begin replaces it through
    // ResolveEnd.
    LookAtCore(Ref<Transform> target, const glm::vec3& point, const glm::vec3& up, float duration)
        : RotationCore(std::move(target), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), Space::World, duration),
          _point(point),
          _up(up) {}

private:
    glm::quat ResolveEnd(const Transform& target) const override {
        // Standing on the point: there is no direction to face, so keep the rotation.
        return LookRotation(_point - target.Position(), _up).value_or(target.Rotation());
    }

    glm::vec3 _point;
    glm::vec3 _up;
};

}  // namespace

ScaleTween& ScaleTween::From(const glm::vec3& scale) {
    // The unchecked cast relies on a ScaleTween holding a ScaleCore, as DoScale builds it.
    static_cast<ScaleCore&>(Core()).SetFrom(scale);
    return *this;
}

ScaleTween DoScale(Ref<Transform> target, const glm::vec3& to, float duration) {
    return ScaleTween(std::make_shared<ScaleCore>(std::move(target), to, duration));
}

// The angles become a quaternion, so whole turns are lost: from 0, a yaw of 270 degrees turns 90
// degrees the other way, and 360 does not turn at all.
Tween DoRotate(Ref<Transform> target, const glm::vec3& eulerDegrees, float duration) {
    return Tween(std::make_shared<RotationCore>(std::move(target), EulerToQuat(eulerDegrees), Space::World, duration));
}

Tween DoLocalRotate(Ref<Transform> target, const glm::vec3& eulerDegrees, float duration) {
    return Tween(std::make_shared<RotationCore>(std::move(target), EulerToQuat(eulerDegrees), Space::Self, duration));
}

Tween DoLookAt(Ref<Transform> target, const glm::vec3& point, float duration, const glm::vec3& up) {
    return Tween(std::make_shared<LookAtCore>(std::move(target), point, up, duration));
}

}  // namespace engine::tween
