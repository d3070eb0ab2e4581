// Transforms: position, rotation and scale of a scene object, local to its parent, with the world pose
// derived and cached behind a dirty flag. Axes: x right, y up, z forward. Euler angles are degrees,
// applied z, then x, then y (world reads give each angle in [0, 360)).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {

enum class Space { Self, World };

/// Told when a transform or one of its ancestors changes (the physics world keeps colliders in sync).
class TransformWatcher {
public:
    /// Returns whether to be told of the next change too. A watcher that returns false has learnt all
    /// that later changes could tell it, and hears none of them until it calls Transform::WatchAgain.
    virtual bool OnTransformChanged() = 0;

protected:
    ~TransformWatcher() = default;
};

class Transform final : public Component {
public:
    glm::vec3 LocalPosition() const { return _localPosition; }
    glm::quat LocalRotation() const { return _localRotation; }
    glm::vec3 LocalScale() const { return _localScale; }
    void SetLocalPosition(const glm::vec3& position);
    void SetLocalRotation(const glm::quat& rotation);
    void SetLocalScale(const glm::vec3& scale);
    void SetLocalPose(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale);

    glm::vec3 Position() const;
    /// Position() with the same floats, computed from the parent's matrix without caching this
    /// transform's own: for a reader on a moving parent that would otherwise be marked changed again
    /// at every move of it.
    glm::vec3 PositionUncached() const;
    /// LocalToWorldMatrix() with the same floats, likewise without caching this transform's own.
    glm::mat4 LocalToWorldMatrixUncached() const;
    glm::quat Rotation() const;
    /// World scale as the product of the scales up the chain (exact without rotated, non-uniform parents).
    glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& position);
    void SetRotation(const glm::quat& rotation);
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    glm::vec3 EulerAngles() const;
    glm::vec3 LocalEulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;

    /// Rotates by Euler angles (degrees) in the transform's own space or in world space.
    void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    /// Moves by `translation`, in the transform's own axes (Self) or world axes.
    void Translate(const glm::vec3& translation, Space space = Space::Self);
    /// Turns the forward axis towards `target`, keeping up as close to `worldUp` as possible.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
    void LookAt(const Transform& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    const glm::mat4& LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& point) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
    glm::vec3 TransformDirection(const glm::vec3& direction) const;

    Transform* Parent() const { return _parent; }
    /// Re-parents; with `worldPositionStays` the world pose is kept, otherwise the local pose is.
    /// A null parent makes the object a root of its scene. Refuses cycles with ArgumentError.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    /// Throws IndexOutOfRangeError outside [0, ChildCount()).
    Transform& GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return _children; }
    int SiblingIndex() const;
    bool IsChildOf(const Transform& ancestor) const;

    void AddWatcher(TransformWatcher* watcher);
    void RemoveWatcher(TransformWatcher* watcher);
    /// Tells `watcher` of changes again after it asked to hear no more.
    void WatchAgain(TransformWatcher* watcher);

private:
    friend class SceneObject;
    friend class Scene;
    friend class SceneManager;
    Transform() = default;

    struct WatcherSlot {
        TransformWatcher* watcher = nullptr;
        /// The watcher asked to hear no more until WatchAgain.
        bool muted = false;
        void Tell() {
            if (!muted) muted = !watcher->OnTransformChanged();
        }
    };

    void MarkChanged();
    glm::mat4 LocalMatrix() const;
    /// Takes the transform from its parent (and its scene's roots) to `parent` (a root when null), its
    /// local pose unchanged.
    void AttachTo(Transform* parent);
    void DetachFromParent();
    /// Adds `delta` to the subtree watcher counts of the ancestors.
    void CountWatchersUp(int delta);
    int OwnWatchers() const {
        return (_watcher.watcher ? 1 : 0) + (_moreWatchers ? static_cast<int>(_moreWatchers->size()) : 0);
    }

    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    /// The earliest watcher, kept here so that a change reaches it without a trip to the heap: most
    /// transforms have none, nearly all the others one. Its watcher is null while there is none.
    WatcherSlot _watcher;
    /// The later watchers, in the order they were added; made by the second one.
    std::unique_ptr<std::vector<WatcherSlot>> _moreWatchers;
    /// Watchers of this transform and its descendants: a change need not walk a subtree without any
    /// once the subtree is dirty.
    int _subtreeWatchers = 0;
    mutable glm::mat4 _localToWorld{1.0f};
    mutable bool _worldDirty = true;
    /// A child's world pose may be cached; while not, every child (and so every descendant) is dirty.
    mutable bool _cleanChildren = false;
};

/// The rotation whose forward axis points along `direction`, its up as close to `up` as possible (any
/// perpendicular up when `direction` runs along `up`). Null when `direction` is (nearly) zero.
std::optional<glm::quat> LookRotation(const glm::vec3& direction, const glm::vec3& up = glm::vec3(0, 1, 0));

/// Quaternion of Euler angles in degrees (z, then x, then y).
glm::quat EulerToQuat(const glm::vec3& degrees);
/// Euler angles in degrees, each in [0, 360), of a rotation.
glm::vec3 QuatToEuler(const glm::quat& rotation);

}  // namespace engine
