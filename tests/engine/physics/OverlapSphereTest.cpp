#include <algorithm>

#include "engine/core/Random.hpp"
#include "tests/engine/physics/PhysicsFixture.hpp"

namespace engine::physics::test {
namespace {

// Each shape sits at the origin: a 2 x 2 x 2 box, a ball of radius 1, an upright capsule of radius 0.5
// from y = -1.5 to 1.5, and a flat ring between radius 2 and 3 in the xz plane.
Collider& AddShape(SceneObject& object, ColliderShape shape) {
    switch (shape) {
        case ColliderShape::Box: {
            auto& box = object.AddComponent<BoxCollider>();
            box.SetSize({2, 2, 2});
            return box;
        }
        case ColliderShape::Sphere: {
            auto& sphere = object.AddComponent<SphereCollider>();
            sphere.SetRadius(1.0f);
            return sphere;
        }
        case ColliderShape::Capsule: {
            auto& capsule = object.AddComponent<CapsuleCollider>();
            capsule.SetRadius(0.5f);
            capsule.SetHeight(3.0f);
            return capsule;
        }
        case ColliderShape::Mesh:
            break;
    }
    auto& mesh = object.AddComponent<MeshCollider>();
    mesh.SetMesh(MakeRing(2.0f, 3.0f, 32));
    return mesh;
}

// The random fields' colliders: the four kinds in turn by `kind`, at their default sizes, the mesh
// collider with `ring`.
Collider& AddColliderOfKind(SceneObject& object, int kind, const std::shared_ptr<const TriangleMesh>& ring) {
    switch (kind % 4) {
        case 0:
            return object.AddComponent<BoxCollider>();
        case 1:
            return object.AddComponent<SphereCollider>();
        case 2:
            return object.AddComponent<CapsuleCollider>();
        default: {
            auto& mesh = object.AddComponent<MeshCollider>();
            mesh.SetMesh(ring);
            return mesh;
        }
    }
}

struct OverlapCase {
    const char* name;
    ColliderShape shape;
    glm::vec3 centre;
    float radius;
    bool found;
};

class OverlapShapeTest : public PhysicsTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapShapeTest, FindsTheShapeExactlyWhenTheBallReachesIt) {
    const OverlapCase& c = GetParam();
    AddShape(MakeObject("Shape"), c.shape);
    const auto found = Overlap(c.centre, c.radius);
    EXPECT_EQ(found, c.found ? std::vector<std::string>{"Shape"} : std::vector<std::string>{});
}

// "Near a corner" cases lie inside the shape's bounding box grown by the radius, but off the shape:
// only an exact test refuses them.
INSTANTIATE_TEST_SUITE_P(
    Shapes, OverlapShapeTest,
    ::testing::Values(OverlapCase{"BoxInside", ColliderShape::Box, {0.5f, 0, 0}, 0.1f, true},
                      OverlapCase{"BoxTouchingFace", ColliderShape::Box, {1.5f, 0, 0}, 0.5f, true},
                      OverlapCase{"BoxJustOutsideFace", ColliderShape::Box, {1.51f, 0, 0}, 0.5f, false},
                      OverlapCase{"BoxNearCorner", ColliderShape::Box, {1.4f, 1.4f, 0}, 0.5f, false},
                      OverlapCase{"SphereInside", ColliderShape::Sphere, {0.2f, 0.3f, 0}, 0.1f, true},
                      OverlapCase{"SphereTouching", ColliderShape::Sphere, {1.5f, 0, 0}, 0.5f, true},
                      OverlapCase{"SphereJustOutside", ColliderShape::Sphere, {1.51f, 0, 0}, 0.5f, false},
                      OverlapCase{"SphereNearCorner", ColliderShape::Sphere, {1.2f, 1.2f, 0}, 0.5f, false},
                      OverlapCase{"CapsuleInsideCap", ColliderShape::Capsule, {0, 1.2f, 0}, 0.1f, true},
                      OverlapCase{"CapsuleTouchingSide", ColliderShape::Capsule, {1.0f, 0, 0}, 0.5f, true},
                      OverlapCase{"CapsuleTouchingTop", ColliderShape::Capsule, {0, 2.0f, 0}, 0.5f, true},
                      OverlapCase{"CapsuleJustOutsideSide", ColliderShape::Capsule, {1.01f, 0, 0}, 0.5f, false},
                      OverlapCase{"CapsuleJustOutsideTop", ColliderShape::Capsule, {0, 2.01f, 0}, 0.5f, false},
                      OverlapCase{"CapsuleNearCapCorner", ColliderShape::Capsule, {0.45f, 1.95f, 0}, 0.1f, false},
                      OverlapCase{"RingOnTheBand", ColliderShape::Mesh, {2.5f, 0, 0}, 0.1f, true},
                      OverlapCase{"RingTouchingFromAbove", ColliderShape::Mesh, {2.5f, 0.5f, 0}, 0.5f, true},
                      OverlapCase{"RingJustAbove", ColliderShape::Mesh, {2.5f, 0.51f, 0}, 0.5f, false},
                      OverlapCase{"RingTouchingOuterEdge", ColliderShape::Mesh, {3.5f, 0, 0}, 0.5f, true},
                      OverlapCase{"RingJustOutsideOuterEdge", ColliderShape::Mesh, {3.51f, 0, 0}, 0.5f, false},
                      OverlapCase{"RingHoleMissesTheBand", ColliderShape::Mesh, {0, 0, 0}, 1.98f, false},
                      OverlapCase{"RingHoleReachingTheBand", ColliderShape::Mesh, {0, 0, 0}, 2.0f, true}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, OverlapUsesTheScaledAndRotatedShape) {
    auto& box = Make<BoxCollider>("Box", {10, 0, 0});
    box.SetSize({2, 2, 2});
    box.GetTransform().SetLocalScale({2, 1, 1});
    // Scaled, the box reaches x = 12.
    EXPECT_EQ(Overlap({12.4f, 0, 0}, 0.5f), std::vector<std::string>{"Box"});
    EXPECT_TRUE(Overlap({12.6f, 0, 0}, 0.5f).empty());

    // A quarter turn about y lays the long axis along z.
    box.GetTransform().SetRotation(EulerToQuat({0, 90, 0}));
    EXPECT_TRUE(Overlap({12.4f, 0, 0}, 0.5f).empty());
    EXPECT_EQ(Overlap({10, 0, 2.4f}, 0.5f), std::vector<std::string>{"Box"});
}

TEST_F(PhysicsTest, ResultsComeInCreationOrderWhateverTheLayerOrEnableOrder) {
    auto& late = Make<SphereCollider>("First");  // enabled last, so Bullet meets it last
    late.SetEnabled(false);
    auto& second = Make<BoxCollider>("Second", {0.5f, 0, 0});
    second.GetObject().SetLayer(31);
    auto& child = Make<CapsuleCollider>("Third", {0, 0.5f, 0});
    child.GetObject().SetLayer(7);
    child.SetIsTrigger(true);
    // A child made before its parent in the hierarchy: hierarchy order is not creation order.
    child.GetTransform().SetParent(&MakeObject("Parent").GetTransform());
    Make<BoxCollider>("Fourth", {0, 0, -0.5f}).GetObject().SetLayer(3);
    late.SetEnabled(true);

    EXPECT_EQ(Overlap({0, 0, 0}, 0.6f), (std::vector<std::string>{"First", "Second", "Third", "Fourth"}));
}

TEST_F(PhysicsTest, TriggersAreFound) {
    auto& trigger = Make<BoxCollider>("Trigger");
    trigger.SetIsTrigger(true);
    EXPECT_EQ(Overlap({0, 0, 0}, 0.1f), std::vector<std::string>{"Trigger"});
}

TEST_F(PhysicsTest, OnlyCollidersTakingPartAreFound) {
    auto& disabled = Make<SphereCollider>("Disabled");
    Make<SphereCollider>("Inactive").GetObject().SetActive(false);
    auto& parent = MakeObject("Parent");
    Make<SphereCollider>("UnderInactiveParent").GetTransform().SetParent(&parent.GetTransform());
    parent.SetActive(false);
    auto& destroyed = Make<SphereCollider>("Destroyed");
    Make<SphereCollider>("Active");
    disabled.SetEnabled(false);
    manager.Destroy(destroyed.GetObject());
    manager.EndOfFrame();

    EXPECT_EQ(Overlap({0, 0, 0}, 1.0f), std::vector<std::string>{"Active"});

    disabled.SetEnabled(true);
    parent.SetActive(true);
    EXPECT_EQ(Overlap({0, 0, 0}, 1.0f), (std::vector<std::string>{"Disabled", "UnderInactiveParent", "Active"}));
}

TEST_F(PhysicsTest, AColliderMovedByGameCodeIsFoundAtItsNewPlaceInTheSameFrame) {
    auto& box = Make<BoxCollider>("Box");
    ASSERT_EQ(Overlap({0, 0, 0}, 0.1f), std::vector<std::string>{"Box"});

    box.GetTransform().SetPosition({50, 0, 0});
    EXPECT_TRUE(Overlap({0, 0, 0}, 0.1f).empty());
    EXPECT_EQ(Overlap({50, 0, 0}, 0.1f), std::vector<std::string>{"Box"});
}

TEST_F(PhysicsTest, MovingAParentMovesItsChildrensColliders) {
    auto& parent = MakeObject("Parent");
    auto& sphere = Make<SphereCollider>("Child", {1, 0, 0});
    sphere.GetTransform().SetParent(&parent.GetTransform());
    ASSERT_EQ(Overlap({1, 0, 0}, 0.1f), std::vector<std::string>{"Child"});

    parent.GetTransform().SetPosition({0, 20, 0});
    EXPECT_TRUE(Overlap({1, 0, 0}, 0.1f).empty());
    EXPECT_EQ(Overlap({1, 20, 0}, 0.1f), std::vector<std::string>{"Child"});

    // Scaling the parent grows the child's ball (radius 0.5 * 4) and moves it (offset 1 * 4).
    parent.GetTransform().SetLocalScale({4, 4, 4});
    EXPECT_EQ(Overlap({4, 22.4f, 0}, 0.5f), std::vector<std::string>{"Child"});
    EXPECT_TRUE(Overlap({4, 22.6f, 0}, 0.5f).empty());
}

TEST_F(PhysicsTest, ShapeChangesTakeEffectAtTheNextQuery) {
    auto& box = Make<BoxCollider>("Box");
    box.SetSize({10, 1, 1});
    EXPECT_EQ(Overlap({4.9f, 0, 0}, 0.1f), std::vector<std::string>{"Box"});
    box.SetCenter({-5, 0, 0});
    EXPECT_TRUE(Overlap({4.9f, 0, 0}, 0.1f).empty());
    EXPECT_EQ(Overlap({-9.9f, 0, 0}, 0.1f), std::vector<std::string>{"Box"});

    auto& mesh = Make<MeshCollider>("Mesh", {100, 0, 0});
    EXPECT_TRUE(Overlap({102.5f, 0, 0}, 0.1f).empty());  // no mesh yet: no shape
    mesh.SetMesh(MakeRing(2.0f, 3.0f, 16));
    EXPECT_EQ(Overlap({102.5f, 0, 0}, 0.1f), std::vector<std::string>{"Mesh"});
    mesh.SetMesh(nullptr);
    EXPECT_TRUE(Overlap({102.5f, 0, 0}, 0.1f).empty());
}

// The broadphase must never lose a collider the exact test would find: compare with a scan of every
// collider over a random field, before and after moving half of them in the same frame.
TEST_F(PhysicsTest, AgreesWithAScanOfEveryColliderOverARandomField) {
    Random::Seed(20240611);
    std::vector<Collider*> all;
    const auto ring = MakeRing(0.5f, 1.0f, 12);
    for (int i = 0; i < 400; ++i) {
        SceneObject& object =
            MakeObject("C" + std::to_string(i),
                       {Random::Range(-20.0f, 20.0f), Random::Range(-5.0f, 5.0f), Random::Range(-20.0f, 20.0f)});
        object.GetTransform().SetRotation(
            EulerToQuat({Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f)}));
        object.GetTransform().SetLocalScale(
            {Random::Range(0.5f, 2.0f), Random::Range(0.5f, 2.0f), Random::Range(0.5f, 2.0f)});
        object.SetLayer(Random::Range(0, 32));
        Collider* collider = &AddColliderOfKind(object, i, ring);
        collider->SetIsTrigger(i % 5 == 0);
        all.push_back(collider);
    }

    const auto compare = [&] {
        int hits = 0;
        for (int q = 0; q < 300; ++q) {
            const glm::vec3 centre(Random::Range(-22.0f, 22.0f), Random::Range(-6.0f, 6.0f),
                                   Random::Range(-22.0f, 22.0f));
            const float radius = Random::Range(0.0f, 3.0f);
            std::vector<Collider*> expected;
            for (Collider* collider : all)
                if (collider->OverlapsSphere(centre, radius)) expected.push_back(collider);
            EXPECT_EQ(world.OverlapSphere(centre, radius), expected) << "query " << q;
            hits += static_cast<int>(expected.size());
        }
        return hits;
    };
    EXPECT_GT(compare(), 100);  // the field is dense enough for the comparison to mean something

    for (std::size_t i = 0; i < all.size(); i += 2)
        all[i]->GetTransform().Translate({Random::Range(-3.0f, 3.0f), 0, Random::Range(-3.0f, 3.0f)}, Space::World);
    EXPECT_GT(compare(), 100);
}

// Static triggers that nobody hears wait out the steps unsynced, and the first queries after a step test
// them where their transforms are (a later one syncs them). Compared with a scan on a field of every
// shape that keeps moving, turning and rescaling (some through their parents), with balls aimed close to
// the shapes' edges.
TEST_F(PhysicsTest, WaitingTriggersAreFoundAsAScanFindsThemWhileTheyMove) {
    Random::Seed(20270104);
    std::vector<Collider*> all;
    std::vector<Transform*> parents;
    const auto ring = MakeRing(0.5f, 1.5f, 12);
    for (int i = 0; i < 200; ++i) {
        Transform* parent = nullptr;
        if (i % 3 == 0) {
            parents.push_back(&MakeObject("P" + std::to_string(i)).GetTransform());
            parent = parents.back();
        }
        SceneObject& object = scene.CreateObject("C" + std::to_string(i), parent);
        object.GetTransform().SetPosition({Random::Range(-15.0f, 15.0f), 0.0f, Random::Range(-15.0f, 15.0f)});
        object.GetTransform().SetLocalScale({Random::Range(0.5f, 2.0f), Random::Range(0.5f, 2.0f), 1.0f});
        Collider* collider = &AddColliderOfKind(object, i, ring);
        // Boxes off their object's origin, so that a shape's reach is not its distance from the origin.
        if (auto* box = dynamic_cast<BoxCollider*>(collider)) {
            box->SetCenter({Random::Range(-1.0f, 1.0f), 0.5f, 0.0f});
            box->SetSize({2.0f, 0.5f, 3.0f});
        }
        collider->SetIsTrigger(true);
        all.push_back(collider);
    }

    int hits = 0;
    for (int round = 0; round < 150; ++round) {
        for (std::size_t i = round % 2; i < all.size(); i += 2) {
            Transform& transform = all[i]->GetTransform();
            transform.Translate({Random::Range(-1.0f, 1.0f), 0, Random::Range(-1.0f, 1.0f)}, Space::World);
            transform.Rotate({0, Random::Range(-40.0f, 40.0f), Random::Range(-20.0f, 20.0f)});
        }
        for (std::size_t i = round % 5; i < parents.size(); i += 5)
            parents[i]->SetPositionAndRotation({Random::Range(-15.0f, 15.0f), 0, Random::Range(-15.0f, 15.0f)},
                                               EulerToQuat({0, Random::Range(0.0f, 360.0f), 0}));
        if (round % 10 == 0) all[static_cast<std::size_t>(round) % all.size()]->GetTransform().SetLocalScale({2, 2, 2});
        Steps(1);

        // From one query to a dozen between two steps, some with moves between them: the first eight
        // test the waiting triggers where they are, the later ones sync them first.
        for (int query = 0; query <= round % 12; ++query) {
            if (query % 3 == 2)
                all[static_cast<std::size_t>(round * 7 + query) % all.size()]->GetTransform().Translate(
                    {0.5f, 0, -0.5f});
            const Collider& aim = *all[static_cast<std::size_t>(Random::Range(0, static_cast<int>(all.size())))];
            const glm::vec3 centre =
                aim.GetTransform().Position() +
                glm::vec3(Random::Range(-3.0f, 3.0f), Random::Range(-1.0f, 1.0f), Random::Range(-3.0f, 3.0f));
            const float radius = Random::Range(0.0f, 2.0f);
            std::vector<Collider*> expected;
            for (Collider* collider : all)
                if (collider->OverlapsSphere(centre, radius)) expected.push_back(collider);
            EXPECT_EQ(world.OverlapSphere(centre, radius), expected) << "round " << round << ", query " << query;
            hits += static_cast<int>(expected.size());
        }
    }
    EXPECT_GT(hits, 150);  // the balls meet shapes often enough for the comparison to mean something
}

// The masked query against a scan of the colliders taking part on its layers, and against the
// all-layer query filtered by layer, on a random field that changes between rounds the ways a level
// does: colliders disabled and new ones added, layers changed, colliders moved by game code (and a
// step, which leaves static triggers unsynced). The masked queries run first each round, so they
// meet the moves unsynced and the layer changes uncached.
TEST_F(PhysicsTest, AMaskedQueryIsTheAllLayerQueryFilteredByLayer) {
    Random::Seed(20261224);
    std::vector<Collider*> all;
    const auto add = [&](int i) {
        SceneObject& object =
            MakeObject("C" + std::to_string(i),
                       {Random::Range(-20.0f, 20.0f), Random::Range(-5.0f, 5.0f), Random::Range(-20.0f, 20.0f)});
        object.GetTransform().SetLocalScale({Random::Range(0.5f, 2.0f), 1.0f, Random::Range(0.5f, 2.0f)});
        object.SetLayer(Random::Range(0, 4));
        Collider& collider = i % 2 ? static_cast<Collider&>(object.AddComponent<BoxCollider>())
                                   : static_cast<Collider&>(object.AddComponent<SphereCollider>());
        collider.SetIsTrigger(i % 3 == 0);
        if (i % 7 == 0) object.AddComponent<Rigidbody>().SetIsKinematic(true);
        all.push_back(&collider);
    };
    for (int i = 0; i < 300; ++i) add(i);

    struct Ball {
        glm::vec3 centre;
        float radius;
    };
    const auto compare = [&](std::uint32_t layers) {
        std::vector<Ball> balls;
        for (int q = 0; q < 200; ++q)
            balls.push_back({{Random::Range(-22.0f, 22.0f), Random::Range(-6.0f, 6.0f), Random::Range(-22.0f, 22.0f)},
                             Random::Range(0.0f, 3.0f)});
        int hits = 0;
        for (const Ball& ball : balls) {
            std::vector<Collider*> expected;
            for (Collider* collider : all)
                if (collider->IsActiveAndEnabled() && (layers & (1u << collider->Layer())) &&
                    collider->OverlapsSphere(ball.centre, ball.radius))
                    expected.push_back(collider);
            EXPECT_EQ(world.OverlapSphere(ball.centre, ball.radius, layers), expected) << "layers " << layers;
            hits += static_cast<int>(expected.size());
        }
        for (const Ball& ball : balls) {
            std::vector<Collider*> filtered;
            for (Collider* collider : world.OverlapSphere(ball.centre, ball.radius))
                if (layers & (1u << collider->Layer())) filtered.push_back(collider);
            EXPECT_EQ(world.OverlapSphere(ball.centre, ball.radius, layers), filtered) << "layers " << layers;
        }
        return hits;
    };
    EXPECT_GT(compare(1u << 2), 20);  // dense enough for the comparison to mean something

    for (int round = 0; round < 4; ++round) {
        // Adding a trigger or a body syncs the whole world; the layer changes come in rounds of their own
        // so that nothing else tells the masked query that its members changed.
        if (round % 2 == 0) {
            for (std::size_t i = round; i < all.size(); i += 13) all[i]->SetEnabled(!all[i]->Enabled());
            for (int i = 0; i < 10; ++i) add(static_cast<int>(all.size()));
        } else {
            for (std::size_t i = round; i < all.size(); i += 9) all[i]->GetObject().SetLayer(Random::Range(0, 4));
        }
        for (std::size_t i = round % 2; i < all.size(); i += 2)
            all[i]->GetTransform().Translate({Random::Range(-3.0f, 3.0f), 0, Random::Range(-3.0f, 3.0f)}, Space::World);
        Steps(1);
        EXPECT_GT(compare(round < 3 ? 1u << 2 : (1u << 1) | (1u << 3)), 20) << "round " << round;
    }
}

// A collider hears the first move after each sync and none after it until it is synced again: however
// moves and syncs (steps, all-layer and masked queries, two queries after a step) interleave, both
// queries find it where its transform is and no longer where it was.
enum class Body { None, Kinematic, Dynamic };

struct MovedCase {
    const char* name;
    bool trigger;
    Body body;
};

class MovedColliderTest : public PhysicsTest, public ::testing::WithParamInterface<MovedCase> {};

TEST_P(MovedColliderTest, IsFoundWhereItsTransformIsWhateverSyncedItLast) {
    const MovedCase& c = GetParam();
    constexpr int Layer = 3;
    constexpr glm::vec3 Far(999.0f, 0.0f, 0.0f);
    SceneObject& object = MakeObject("Moved");
    object.SetLayer(Layer);
    object.AddComponent<BoxCollider>().SetIsTrigger(c.trigger);
    if (c.body != Body::None) {
        auto& body = object.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        body.SetIsKinematic(c.body == Body::Kinematic);
    }
    Make<SphereCollider>("Bystander", {0, -10, 0});

    Random::Seed(20270103);
    glm::vec3 previous = object.GetTransform().Position();
    for (int round = 0; round < 40; ++round) {
        const int moves = Random::Range(1, 5);
        for (int m = 0; m < moves; ++m)
            object.GetTransform().SetPosition({Random::Range(-50.0f, 50.0f), 0.0f, Random::Range(-50.0f, 50.0f)});
        const glm::vec3 at = object.GetTransform().Position();
        switch (round % 4) {
            case 0:
                Steps(1);
                break;
            case 1:
                world.OverlapSphere(Far, 0.1f);
                break;
            case 2:
                world.OverlapSphere(Far, 0.1f, 1u << Layer);
                break;
            default:
                Steps(1);
                world.OverlapSphere(Far, 0.1f);
                world.OverlapSphere(Far, 0.1f);
        }
        EXPECT_EQ(Overlap(at, 0.1f), std::vector<std::string>{"Moved"}) << "round " << round;
        EXPECT_EQ(Names(world.OverlapSphere(at, 0.1f, 1u << Layer)), std::vector<std::string>{"Moved"})
            << "round " << round;
        if (glm::distance(at, previous) > 2.0f) {
            EXPECT_TRUE(Overlap(previous, 0.1f).empty()) << "round " << round;
        }
        previous = at;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, MovedColliderTest,
                         ::testing::Values(MovedCase{"Static", false, Body::None},
                                           MovedCase{"StaticTrigger", true, Body::None},
                                           MovedCase{"Kinematic", false, Body::Kinematic},
                                           MovedCase{"KinematicTrigger", true, Body::Kinematic},
                                           MovedCase{"Dynamic", false, Body::Dynamic}),
                         [](const ::testing::TestParamInfo<MovedCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, RefusesABadBall) {
    Make<SphereCollider>("Sphere");
    EXPECT_THROW(world.OverlapSphere({0, 0, 0}, -1.0f), ArgumentOutOfRangeError);
    EXPECT_THROW(world.OverlapSphere({0, 0, 0}, std::nanf("")), ArgumentOutOfRangeError);
    EXPECT_THROW(world.OverlapSphere({std::nanf(""), 0, 0}, 1.0f), ArgumentError);
    EXPECT_THROW(world.OverlapSphere({0, 0, 0}, -1.0f, ~0u), ArgumentOutOfRangeError);
    EXPECT_THROW(world.OverlapSphere({std::nanf(""), 0, 0}, 1.0f, ~0u), ArgumentError);
    // A ball of no size is a point test.
    EXPECT_EQ(Overlap({0.5f, 0, 0}, 0.0f), std::vector<std::string>{"Sphere"});
}

}  // namespace
}  // namespace engine::physics::test
