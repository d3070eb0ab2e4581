// Shared set-up of the physics suites: a world registered on a scene manager, object makers, a flat
// ring mesh and a component that records the physics callbacks its object receives.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtx/string_cast.hpp>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"

namespace engine::physics::test {

inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << glm::to_string(actual) << " vs " << glm::to_string(expected);
    EXPECT_NEAR(actual.y, expected.y, tolerance) << glm::to_string(actual) << " vs " << glm::to_string(expected);
    EXPECT_NEAR(actual.z, expected.z, tolerance) << glm::to_string(actual) << " vs " << glm::to_string(expected);
}

/// A flat ring (annulus) in the local xz plane, centred on the origin, with a vertex on the +x axis.
inline std::shared_ptr<const TriangleMesh> MakeRing(float inner, float outer, int segments) {
    auto mesh = std::make_shared<TriangleMesh>();
    for (int i = 0; i < segments; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec3 direction(std::cos(angle), 0.0f, std::sin(angle));
        mesh->positions.push_back(direction * inner);
        mesh->positions.push_back(direction * outer);
    }
    for (int i = 0; i < segments; ++i) {
        const auto in0 = static_cast<std::uint32_t>(2 * i), out0 = in0 + 1;
        const auto in1 = static_cast<std::uint32_t>(2 * ((i + 1) % segments)), out1 = in1 + 1;
        mesh->indices.insert(mesh->indices.end(), {in0, out0, out1, in0, out1, in1});
    }
    return mesh;
}

/// Records the physics callbacks of its object as "Kind:OtherObject" lines.
class CallbackLog final : public Component {
public:
    std::vector<std::string> events;
    std::vector<Collision> collisions;

    std::vector<std::string> Take() { return std::exchange(events, {}); }

    void OnCollisionEnter(const Collision& collision) override {
        events.push_back("CollisionEnter:" + collision.object->Name());
        collisions.push_back(collision);
    }
    void OnTriggerEnter(Collider& other) override { events.push_back("TriggerEnter:" + other.GetObject().Name()); }
    void OnTriggerStay(Collider& other) override { events.push_back("TriggerStay:" + other.GetObject().Name()); }
    void OnTriggerExit(Collider& other) override { events.push_back("TriggerExit:" + other.GetObject().Name()); }

private:
    friend class engine::SceneObject;
    CallbackLog() = default;
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() { manager.RegisterService(&world); }

    SceneObject& MakeObject(const std::string& name, const glm::vec3& position = glm::vec3(0.0f)) {
        SceneObject& object = scene.CreateObject(name);
        object.GetTransform().SetPosition(position);
        return object;
    }
    template <class T>
    T& Make(const std::string& name, const glm::vec3& position = glm::vec3(0.0f)) {
        return MakeObject(name, position).AddComponent<T>();
    }

    /// Names of the colliders' objects, in the order given.
    static std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
        std::vector<std::string> names;
        for (const Collider* collider : colliders) names.push_back(collider->GetObject().Name());
        return names;
    }
    std::vector<std::string> Overlap(const glm::vec3& centre, float radius) {
        return Names(world.OverlapSphere(centre, radius));
    }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) world.Step(Time::FixedDeltaTime);
    }

    // The world outlives the manager, as in the engine: colliders leave it before it goes.
    PhysicsWorld world;
    SceneManager manager;
    Scene& scene = manager.CreateScene("Test");
};

}  // namespace engine::physics::test
