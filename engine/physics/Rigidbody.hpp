// Rigid bodies: put the collider on the same object under simulation. A dynamic body is moved by
// gravity, forces and contacts, and its pose is written back to the transform after each step; a
// kinematic body follows its transform and pushes dynamic bodies without being pushed. A body drives
// one collider: the first of its object's colliders to join the world. Without one it has nothing to
// move: forces are ignored, and the first one pushed says so in the log.
#pragma once

#include <glm/glm.hpp>

#include "engine/assets/TypeDescriptor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class SceneObject;
}

namespace engine::physics {

class Collider;

enum class ForceMode {
    /// Newtons (or newton metres), spread over the next step.
    Force,
    /// Newton seconds, applied at once.
    Impulse,
};

class Rigidbody final : public Component {
public:
    /// The stored fields, as data files name them.
    static void Describe(assets::TypeDescriptor<Rigidbody>& d);

    /// Kilograms.
    float Mass() const { return _mass; }
    /// Throws ArgumentOutOfRangeError unless `mass` is positive and finite.
    void SetMass(float mass);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    bool IsKinematic() const { return _isKinematic; }
    /// Turning dynamic keeps the transform's current pose; either way the body starts at rest.
    void SetIsKinematic(bool isKinematic);

    /// A world-space force or impulse through the centre of mass. Ignored unless the body is dynamic and
    /// in the world. Throws ArgumentError for a non-finite vector.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    /// A torque or angular impulse given in the body's own axes. Same rules as AddForce.
    void AddRelativeTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    /// World-space velocity, units per second; zero out of the world.
    glm::vec3 Velocity() const;
    /// World-space angular velocity, radians per second; zero out of the world.
    glm::vec3 AngularVelocity() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class engine::SceneObject;
    friend class PhysicsWorld;
    Rigidbody() = default;

    /// The world re-reads the settings into the body.
    void SettingsChanged();
    /// The collider this body simulates as a dynamic body, if any, synced with its transform.
    Collider* DynamicCollider();

    float _mass = 1.0f;
    bool _useGravity = true;
    bool _isKinematic = false;
    /// Between OnEnable and OnDisable: colliders joining the world take this body.
    bool _participating = false;
    bool _reportedNoCollider = false;
    Ref<Collider> _collider;
};

}  // namespace engine::physics
