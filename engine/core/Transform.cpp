/*
 * Stores each transform's local pose and derives the world pose from it on demand. Setters write
 * local fields and call MarkChanged, which marks the cached world matrix dirty, tells watchers and
 * descends only where a cached matrix or a watcher could be affected. LocalToWorldMatrix rebuilds
 * a dirty matrix through its parents, cleaning them first. That pruning depends on two things kept
 * up to date throughout: the clean-children flag and the watcher count of each subtree.
 */
#include "engine/core/Transform.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/core/SceneObject.hpp"

namespace engine {
namespace {

// Maps any finite angle into [0, 360): -90 gives 270, and 725 gives 5.
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // fmod can leave 360 - tiny, which reads as 360 after rounding; keep the range half-open.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

glm::quat EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first: z, then x, then y. QuatToEuler takes rotations apart in
    // this same order, so the two must change together.
    return qy * qx * qz;
}

glm::vec3 QuatToEuler(const glm::quat& rotation) {
    // R = Ry * Rx * Rz; glm matrices are column-major, m[col][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // Row 1, column 2 of the product, which equals -sin(x): a pitch of 30 degrees gives -0.5.
    const float m12 = m[2][1];
    float x, y, z;
    // The other four entries read in this branch carry a factor cos(x). Near ±1 that factor
    // vanishes and atan2 would be left with rounding noise.
    if (std::abs(m12) < 0.9999999f) {
        x = std::asin(-std::clamp(m12, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: z is folded into y.
        x = m12 < 0.0f ? glm::half_pi<float>() : -glm::half_pi<float>();
        // Only one combined turn can be told here. With x = 90, y = 50 and z = 20 come back as y =
        // 30, z = 0; with x = -90 they come back as y = 70.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

void Transform::SetLocalPosition(const glm::vec3& position) {
    _localPosition = position;
    MarkChanged();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    // Normalized on the way in, since the matrix conversion in LocalMatrix expects a unit
    // quaternion.
    _localRotation = glm::normalize(rotation);
    MarkChanged();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    _localScale = scale;
    MarkChanged();
}

// Sets all three parts with a single MarkChanged, so the subtree is walked once and not three
// times.
void Transform::SetLocalPose(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) {
    _localPosition = position;
    _localRotation = glm::normalize(rotation);
    _localScale = scale;
    MarkChanged();
}

glm::mat4 Transform::LocalMatrix() const {
    return glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
           glm::scale(glm::mat4(1.0f), _localScale);
}

const glm::mat4& Transform::LocalToWorldMatrix() const {
    if (_worldDirty) {
        _localToWorld = LocalToWorldMatrixUncached();
        _worldDirty = false;
        // Without this flag the parent's next MarkChanged could skip its children and leave the
        // matrix just cached here stale.
        if (_parent) _parent->_cleanChildren = true;
    }
    return _localToWorld;
}

// Leaves this transform dirty, so later changes of the parent need not visit it for its matrix.
// The ancestors are still cached by the call on the parent.
glm::mat4 Transform::LocalToWorldMatrixUncached() const {
    if (!_worldDirty) return _localToWorld;
    const glm::mat4 local = LocalMatrix();
    return _parent ? _parent->LocalToWorldMatrix() * local : local;
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 Transform::Position() const {
    return glm::vec3(LocalToWorldMatrix()[3]);
}

glm::vec3 Transform::PositionUncached() const {
    if (!_worldDirty) return glm::vec3(_localToWorld[3]);
    // The last column of the parent's matrix times the local one, as LocalToWorldMatrix multiplies them.
    if (!_parent) return _localPosition;
    // The transform's own rotation and scale do not affect where its origin lies, so the full
    // local matrix is not built.
    const glm::mat4& parent = _parent->LocalToWorldMatrix();
    const glm::vec3& local = _localPosition;
    return glm::vec3(parent[0] * local.x + parent[1] * local.y + parent[2] * local.z + parent[3] * 1.0f);
}

glm::quat Transform::Rotation() const {
    // Built from the quaternions up to the root rather than from the matrix, so scale cannot
    // distort it.
    return _parent ? glm::normalize(_parent->Rotation() * _localRotation) : _localRotation;
}

glm::vec3 Transform::LossyScale() const {
    // A product per axis that ignores rotation. A child turned 90 degrees about z under a parent
    // scaled (2, 1, 1) reports (2, 1, 1), although the stretch runs along its own y axis.
    return _parent ? _parent->LossyScale() * _localScale : _localScale;
}

void Transform::SetPosition(const glm::vec3& position) {
    // Goes through the parent's space only, so the transform's own rotation and scale play no
    // part. Under an unrotated, unscaled parent at x = 10, world x = 12 becomes local x = 2.
    _localPosition = _parent ? glm::vec3(_parent->WorldToLocalMatrix() * glm::vec4(position, 1.0f)) : position;
    MarkChanged();
}

void Transform::SetRotation(const glm::quat& rotation) {
    _localRotation = glm::normalize(_parent ? glm::inverse(_parent->Rotation()) * rotation : rotation);
    MarkChanged();
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::EulerAngles() const {
    return QuatToEuler(Rotation());
}
glm::vec3 Transform::LocalEulerAngles() const {
    return QuatToEuler(_localRotation);
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(EulerToQuat(degrees));
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(EulerToQuat(degrees));
}

glm::vec3 Transform::Forward() const {
    return Rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::Right() const {
    return Rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::Up() const {
    return Rotation() * glm::vec3(0, 1, 0);
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
    const glm::quat delta = EulerToQuat(eulerDegrees);
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's.
    if (space == Space::Self)
        SetLocalRotation(_localRotation * delta);
    else
        SetRotation(delta * Rotation());
}

void Transform::Translate(const glm::vec3& translation, Space space) {
    // TransformDirection only rotates, so a Self move covers the given length in world units
    // whatever the scale.
    SetPosition(Position() + (space == Space::Self ? TransformDirection(translation) : translation));
}

std::optional<glm::quat> LookRotation(const glm::vec3& direction, const glm::vec3& up) {
    // Compares the squared length, so directions shorter than about 1e-6 give no rotation; LookAt
    // then leaves the transform as it is.
    if (glm::dot(direction, direction) < 1e-12f) return std::nullopt;
    const glm::vec3 forward = glm::normalize(direction);
    // A zero `up` also makes the cross product vanish, and so is replaced as well.
    glm::vec3 usableUp = up;
    // Straight up or down along `up`: any perpendicular up serves.
    if (glm::length(glm::cross(forward, usableUp)) < 1e-6f)
        usableUp = std::abs(forward.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    return glm::quatLookAtLH(forward, glm::normalize(usableUp));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    if (const auto rotation = LookRotation(target - Position(), worldUp)) SetRotation(*rotation);
}

void Transform::LookAt(const Transform& target, const glm::vec3& worldUp) {
    LookAt(target.Position(), worldUp);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& direction) const {
    return Rotation() * direction;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent == this || (parent && parent->IsChildOf(*this)))
        throw ArgumentError("Cannot make '" + GetObject().Name() + "' a child of itself or of its own descendant.");
    // Only a move that keeps the world pose reads it: objects built under a parent keep their local one.
    if (worldPositionStays) {
        // Read before AttachTo, after which these calls would already go through the new parent.
        const glm::vec3 worldPosition = Position();
        const glm::quat worldRotation = Rotation();
        const glm::vec3 worldScale = LossyScale();
        AttachTo(parent);
        if (parent) {
            _localPosition = glm::vec3(parent->WorldToLocalMatrix() * glm::vec4(worldPosition, 1.0f));
            _localRotation = glm::normalize(glm::inverse(parent->Rotation()) * worldRotation);
            const glm::vec3 parentScale = parent->LossyScale();
            // A world scale of 2 under a parent scale of 4 becomes 0.5. An axis the parent
            // flattens to 0 gets 0 instead of a division by zero.
            _localScale = glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0.0f,
                                    parentScale.y != 0 ? worldScale.y / parentScale.y : 0.0f,
                                    parentScale.z != 0 ? worldScale.z / parentScale.z : 0.0f);
        } else {
            _localPosition = worldPosition;
            _localRotation = worldRotation;
            _localScale = worldScale;
        }
    } else {
        AttachTo(parent);
    }
    // Needed even when the local pose is kept, since the cached matrix belongs to the old parent.
    // It comes before the active refresh so that hooks run there read the new world pose.
    MarkChanged();
    GetObject().RefreshActiveInHierarchy(parent ? parent->GetObject().ActiveInHierarchy() : true);
}

void Transform::AttachTo(Transform* parent) {
    // The order matters: detaching takes the watchers off the old ancestors and clears the parent,
    // MoveToParent relies on that cleared parent, and the last step adds the watchers to the new
    // ancestors.
    DetachFromParent();
    GetObject().MoveToParent(parent);
    _parent = parent;
    if (parent) parent->_children.push_back(this);
    CountWatchersUp(_subtreeWatchers);
}

void Transform::DetachFromParent() {
    if (!_parent) return;
    // Must run while the parent is still set, as the climb starts from it.
    CountWatchersUp(-_subtreeWatchers);
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    _parent = nullptr;
}

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount())
        throw IndexOutOfRangeError("Child index " + std::to_string(index) + " is outside [0, " +
                                   std::to_string(ChildCount()) + ") of '" + GetObject().Name() + "'.");
    return *_children[static_cast<size_t>(index)];
}

int Transform::SiblingIndex() const {
    if (!_parent) return GetObject().RootIndex();
    const auto& siblings = _parent->_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// A transform counts as a child of itself here.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

// The first watcher is stored inline and the vector is made only for a second one. A watcher added
// twice takes two slots, and RemoveWatcher clears both.
void Transform::AddWatcher(TransformWatcher* watcher) {
    if (!_watcher.watcher) {
        _watcher = WatcherSlot{watcher};
    } else {
        if (!_moreWatchers) _moreWatchers = std::make_unique<std::vector<WatcherSlot>>();
        _moreWatchers->push_back(WatcherSlot{watcher});
    }
    ++_subtreeWatchers;
    CountWatchersUp(1);
}

void Transform::RemoveWatcher(TransformWatcher* watcher) {
    int removed = 0;
    // The extra slots are purged first, so the one promoted to the inline place below cannot be
    // the watcher being removed.
    if (_moreWatchers)
        removed = static_cast<int>(
            std::erase_if(*_moreWatchers, [watcher](const WatcherSlot& slot) { return slot.watcher == watcher; }));
    if (_watcher.watcher == watcher) {
        ++removed;
        // The next oldest takes the inline place, so that watchers keep hearing in the order added.
        _watcher = WatcherSlot{};
        if (_moreWatchers && !_moreWatchers->empty()) {
            _watcher = _moreWatchers->front();
            _moreWatchers->erase(_moreWatchers->begin());
        }
    }
    _subtreeWatchers -= removed;
    CountWatchersUp(-removed);
}

// Lifts the mute on every slot of this watcher; changes that happened while it was muted are not
// replayed.
void Transform::WatchAgain(TransformWatcher* watcher) {
    if (_watcher.watcher == watcher) _watcher.muted = false;
    if (_moreWatchers)
        for (WatcherSlot& slot : *_moreWatchers)
            if (slot.watcher == watcher) slot.muted = false;
}

// Starts at the parent, so a caller whose own count changes must adjust that itself.
void Transform::CountWatchersUp(int delta) {
    for (Transform* ancestor = _parent; ancestor && delta != 0; ancestor = ancestor->_parent)
        ancestor->_subtreeWatchers += delta;
}

void Transform::MarkChanged() {
    // Set before any watcher is told, so one that reads the world pose in response gets the new
    // one.
    _worldDirty = true;
    // An empty inline slot means there are no further watchers: AddWatcher fills it first and
    // RemoveWatcher refills it from the vector.
    if (_watcher.watcher) {
        // A muted watcher is not even read: for a collider already queued a change costs nothing here.
        _watcher.Tell();
        if (_moreWatchers)
            for (WatcherSlot& slot : *_moreWatchers) slot.Tell();
    }
    // A dirty transform has only dirty descendants (reading one cleans its ancestors first), so a dirty
    // child without watchers below it has nothing left to learn, and when no child is cached and none
    // has watchers below it the children need not be visited at all.
    if (!_cleanChildren && _subtreeWatchers == OwnWatchers()) return;
    // Cleared first: a watcher told below may read, and so cache, a child again.
    _cleanChildren = false;
    // A clean child must be made dirty; a dirty one is visited only for the watchers in its
    // subtree, which have to hear of each change.
    for (Transform* child : _children)
        if (!child->_worldDirty || child->_subtreeWatchers > 0) child->MarkChanged();
}

}  // namespace engine
