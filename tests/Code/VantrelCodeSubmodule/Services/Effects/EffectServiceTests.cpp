// The effect service's registries, the particle-system helpers and the scale tweens, over objects made
// in a scene of a real engine.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Code/VantrelCodeSubmodule/Services/Effects/EffectNameMarker.hpp"
#include "Code/VantrelCodeSubmodule/Services/Effects/EffectService.hpp"
#include "Code/VantrelCodeSubmodule/Services/Effects/ParticleSystemExtensions.hpp"
#include "Code/VantrelCodeSubmodule/Services/Effects/Tweens/TweenEffectsLibrary.hpp"
#include "app/GameSession.hpp"
#include "engine/assets/ComponentRegistry.hpp"
#include "engine/assets/FieldContext.hpp"
#include "engine/core/Errors.hpp"
#include "engine/core/Time.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "tests/support/TestGame.hpp"

namespace barrage::testing {
namespace {

using Code::Game::UtilityEnums::EffectName;
using Code::VantrelCodeSubmodule::Services::Effects::EffectNameMarker;
using Code::VantrelCodeSubmodule::Services::Effects::EffectService;
using Code::VantrelCodeSubmodule::Services::Effects::ParticleSystemExtensions;
using Code::VantrelCodeSubmodule::Services::Effects::Tweens::TweenEffectsLibrary;
using engine::particles::ParticleSystem;

// Builds the table of component types on first use and shares it between tests. The static pointer
// is never deleted, so no destructor runs for it at program exit.
const engine::assets::ComponentRegistry& Registry() {
    static const auto* registry = [] {
        auto* made = new engine::assets::ComponentRegistry();
        app::RegisterAllTypes(*made);
        return made;
    }();
    return *registry;
}

// Gives each test its own game and scene. The effect service, however, is used through static
// functions and its registries outlive a test, so tests that look at them call Init first to drop
// what an earlier test left behind.
class EffectsTest : public ::testing::Test {
protected:
    TestGame game;
    // Must follow the game member, whose scene manager creates the scene.
    engine::Scene& scene = game.Scenes().CreateScene("Effects");

    engine::SceneObject& Object(const std::string& name, engine::SceneObject* parent = nullptr) {
        return scene.CreateObject(name, parent ? &parent->GetTransform() : nullptr);
    }
    /// A particle system on a new object, marked with `name` as the scene editor would store it.
    ParticleSystem& Effect(const std::string& name, engine::SceneObject* parent = nullptr, bool active = true) {
        engine::SceneObject& object = Object(name + "Effect", parent);
        // The active flag is set before the components are added, so an effect meant to be
        // inactive never has an active marker.
        object.SetActive(active);
        ParticleSystem& system = object.AddComponent<ParticleSystem>();
        EffectNameMarker& marker = object.AddComponent<EffectNameMarker>();
        engine::assets::ReadContext context("test scene", "$");
        // The name goes through the registered field reader as JSON text, so the conversion from
        // string to enum value is exercised as well. The marker type must be registered, because
        // the lookup result is dereferenced at once.
        Registry()
            .FindComponent(typeid(EffectNameMarker))
            ->fields.ReadAll(&marker, nlohmann::json{{"Name", name}}, context);
        return system;
    }

    // Lists names in the order the registry iterates, and the tests compare that order exactly.
    static std::vector<EffectName> FreeNames() {
        std::vector<EffectName> names;
        for (const auto& [name, system] : EffectService::FreeEffects()) names.push_back(name);
        return names;
    }
    // Returns the message of the expected error, or an empty string when Play succeeds. An
    // exception of another type is not caught here and fails the test.
    static std::string PlayError(EffectName name) {
        try {
            EffectService::Play(name);
        } catch (const engine::ArgumentOutOfRangeError& error) {
            return error.what();
        }
        return "";
    }
};

TEST_F(EffectsTest, AfterInitANamedEffectPlaysWithItsChildrenAndAnUnknownNameIsAnError) {
    ParticleSystem& confetti = Effect("Confetti");
    // The child has no marker of its own. It can only start because playing the named effect
    // includes its children.
    ParticleSystem& sparkle = Object("Sparkle", &confetti.GetObject()).AddComponent<ParticleSystem>();
    ParticleSystem& lanes = Effect("SpeedLanes");
    EffectService::Init();
    EffectService::Play(EffectName::Confetti);
    EXPECT_TRUE(confetti.IsPlaying());
    EXPECT_TRUE(sparkle.IsPlaying());
    // SpeedLanes is registered too, so this shows that Play starts the named effect and not all of
    // them.
    EXPECT_FALSE(lanes.IsPlaying());
    EXPECT_EQ(PlayError(EffectName::TankHit), "There is no effect with this name on scene.");
}

TEST_F(EffectsTest, MarkersOnInactiveObjectsAreNotRegistered) {
    Effect("Confetti", nullptr, false);
    engine::SceneObject& hidden = Object("Hidden");
    hidden.SetActive(false);
    // The marked object is itself active and only its parent is not, so being inactive through a
    // parent is enough to be left out. The camera service differs: it does register inactive
    // markers.
    Effect("SpeedLanes", &hidden);
    EffectService::Init();
    EXPECT_TRUE(FreeNames().empty());
    EXPECT_EQ(PlayError(EffectName::Confetti), EffectService::FreeEffectErrorMessage);
}

TEST_F(EffectsTest, InitForgetsWhatAnEarlierInitFound) {
    Effect("Confetti");
    ParticleSystem& lanes = Effect("SpeedLanes");
    EffectService::Init();
    // Destroyed at once, so that the second Init can no longer find it in the scene.
    game.Scenes().DestroyImmediate(lanes.GetObject());
    Effect("TankHit");
    EffectService::Init();
    // Confetti is found by both calls without a duplicate error, which shows that Init empties the
    // registry before it fills it again.
    EXPECT_EQ(FreeNames(), (std::vector<EffectName>{EffectName::Confetti, EffectName::TankHit}));
    EXPECT_TRUE(EffectService::BindEffects().empty());
}

TEST_F(EffectsTest, ASecondMarkerOfOneNameFailsInitAndLeavesTheLaterMarkersOut) {
    Effect("Confetti");
    Effect("GroundHit");
    Effect("Confetti");
    Effect("SpeedLanes");
    EXPECT_THROW(EffectService::Init(), engine::DuplicateKeyError);
    // Init adds markers one by one and does not undo its work on failure. It stops at the second
    // Confetti, so GroundHit is in and SpeedLanes is never reached.
    EXPECT_EQ(FreeNames(), (std::vector<EffectName>{EffectName::Confetti, EffectName::GroundHit}));
}

TEST_F(EffectsTest, RegisteringARootWithoutMarkersChangesNothing) {
    Effect("Confetti");
    engine::SceneObject& tank = Object("Tank");
    Object("Body", &tank);
    EffectService::Init();
    EffectService::RegisterEntity(tank.GetTransform(), 7);
    // An entity without effects gets no entry at all, not an empty one, so code that looks up its
    // id has to expect that it may be absent.
    EXPECT_TRUE(EffectService::BindEffects().empty());
    EXPECT_EQ(FreeNames(), (std::vector<EffectName>{EffectName::Confetti}));
}

TEST_F(EffectsTest, AnEffectBoundToAnEntityTakesItsNameOutOfTheFreeEffects) {
    ParticleSystem& freeHit = Effect("TankHit");
    EffectService::Init();
    engine::SceneObject& tank = Object("Tank");
    // Created after Init on purpose: with two TankHit markers in the scene, Init would already
    // throw a duplicate error.
    ParticleSystem& tankHit = Effect("TankHit", &tank);
    ParticleSystem& tankDestroy = Effect("TankDestroy", &tank);

    EffectService::RegisterEntity(tank.GetTransform(), 7);
    ASSERT_EQ(EffectService::BindEffects().count(7), 1u);
    const auto& bound = EffectService::BindEffects().at(7);
    EXPECT_EQ(bound.At(EffectName::TankHit).Get(), &tankHit);
    // TankDestroy had no free effect to replace, so binding a name that is not in the free
    // registry is allowed.
    EXPECT_EQ(bound.At(EffectName::TankDestroy).Get(), &tankDestroy);
    // The free TankHit went, though it was another system.
    EXPECT_EQ(PlayError(EffectName::TankHit), EffectService::FreeEffectErrorMessage);
    EXPECT_FALSE(freeHit.IsPlaying());

    // An id can be registered once; repeating it throws and does not replace the earlier entry.
    EXPECT_THROW(EffectService::RegisterEntity(tank.GetTransform(), 7), engine::DuplicateKeyError);
}

TEST_F(EffectsTest, TwoMarkersOfOneNameUnderOneRootFailTheRegistration) {
    // Runs while the scene has no markers, which clears the registries and leaves the duplicate
    // for RegisterEntity to find.
    EffectService::Init();
    engine::SceneObject& tank = Object("Tank");
    Effect("TankHit", &tank);
    Effect("TankHit", &tank);
    EXPECT_THROW(EffectService::RegisterEntity(tank.GetTransform(), 3), engine::DuplicateKeyError);
}

TEST_F(EffectsTest, AMarkersIdentityChangeNamesItsObjectAfterTheEffect) {
    ParticleSystem& system = Effect("TankDestroy");
    system.GetObject().GetComponent<EffectNameMarker>()->OnIdentityChange();
    // Effect() had named the object "TankDestroyEffect". The marker replaces the whole name,
    // without a prefix like the one for cameras.
    EXPECT_EQ(system.GetObject().Name(), "TankDestroy");
}

// --- Particle-system helpers ---

TEST_F(EffectsTest, TheDurationIsTheLongestStartLifetime) {
    ParticleSystem& system = Object("Burst").AddComponent<ParticleSystem>();
    // A decoy: the results below are 0.7 and 1.25, so the system's own duration plays no part.
    system.main.duration = 9.0f;
    // With a random lifetime between two values the upper one counts, so that a wait covers the
    // particles that live longest.
    system.main.startLifetime = {0.3f, 0.7f};
    EXPECT_FLOAT_EQ(ParticleSystemExtensions::Duration(system), 0.7f);
    system.main.startLifetime = 1.25f;
    EXPECT_FLOAT_EQ(ParticleSystemExtensions::Duration(system), 1.25f);
}

// A lifetime and time scale, with the number of frames after which the wait must be over. 500 ms
// takes 30 frames of 16.7 ms; at half speed each frame adds 8.3 ms of game time, so it takes 60.
struct AwaitCase {
    float lifetime;
    float timeScale;
    int frames;
};

class PlayAwaitable : public EffectsTest, public ::testing::WithParamInterface<AwaitCase> {};

// The wait is the lifetime in whole milliseconds, truncated, of game time.
TEST_P(PlayAwaitable, PlaysAtOnceAndEndsAfterTheLifetime) {
    const AwaitCase c = GetParam();
    ParticleSystem& system = Object("Burst").AddComponent<ParticleSystem>();
    system.main.startLifetime = c.lifetime;
    engine::Time::SetTimeScale(c.timeScale);
    const auto task = ParticleSystemExtensions::PlayAwaitable(system);
    // Checked before any frame has run: the system starts inside the call, not on the next update.
    EXPECT_TRUE(system.IsPlaying());
    // Stopping one frame early pins the exact frame of completion. For 30 frames, 29 of them give
    // about 483 ms, which is still short of 500.
    game.Idle(c.frames - 1);
    EXPECT_FALSE(task.IsCompleted());
    game.Idle(1);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.IsFaulted());
}

// 33.9 ms waits 33 ms: two frames of 16.7 ms, where rounding up would take a third.
INSTANTIATE_TEST_SUITE_P(Lifetimes, PlayAwaitable,
                         ::testing::Values(AwaitCase{0.5f, 1.0f, 30}, AwaitCase{0.0339f, 1.0f, 2},
                                           AwaitCase{0.5f, 0.5f, 60}));

TEST_F(EffectsTest, ReattachingASystemNeverDetachedChangesNothing) {
    engine::SceneObject& tank = Object("Tank");
    ParticleSystem& system = Object("Smoke", &tank).AddComponent<ParticleSystem>();
    system.GetTransform().SetLocalPosition({1, 2, 3});
    // Both helpers return the system they were given, so calls can be chained.
    EXPECT_EQ(&ParticleSystemExtensions::ReattachToOriginalParent(system), &system);
    EXPECT_EQ(system.GetTransform().Parent(), &tank.GetTransform());
    EXPECT_EQ(system.GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
}

TEST_F(EffectsTest, ADetachedSystemKeepsItsWorldPoseAndGoesBackToItsPlaceUnderTheMovedParent) {
    engine::SceneObject& tank = Object("Tank");
    tank.GetTransform().SetPosition({10, 0, 0});
    ParticleSystem& system = Object("Smoke", &tank).AddComponent<ParticleSystem>();
    system.GetTransform().SetLocalPosition({0, 1, 0});
    system.GetTransform().SetLocalEulerAngles({0, 90, 0});
    // Taken before detaching, since the local rotation then becomes relative to the world and no
    // longer to the tank.
    const glm::quat localRotation = system.GetTransform().LocalRotation();

    EXPECT_EQ(&ParticleSystemExtensions::DetachFromParent(system), &system);
    EXPECT_EQ(system.GetTransform().Parent(), nullptr);
    // The tank at (10, 0, 0) plus the local offset (0, 1, 0) gives (10, 1, 0), so detaching did
    // not move the system.
    EXPECT_NEAR(glm::distance(system.GetTransform().Position(), glm::vec3(10, 1, 0)), 0.0f, 1e-5f);

    tank.GetTransform().SetPosition({-5, 0, 4});
    // Moving both the old parent and the system shows that the stored local pose is restored, not
    // the world position. The tank's new position (-5, 0, 4) plus the offset gives (-5, 1, 4).
    system.GetTransform().SetPosition({100, 100, 100});
    for (int time = 0; time < 2; ++time) {  // the place is kept: a second reattach repeats it
        ParticleSystemExtensions::ReattachToOriginalParent(system);
        EXPECT_EQ(system.GetTransform().Parent(), &tank.GetTransform());
        EXPECT_NEAR(glm::distance(system.GetTransform().LocalPosition(), glm::vec3(0, 1, 0)), 0.0f, 1e-5f);
        // A quaternion and its negative describe the same rotation, so the absolute value of the
        // dot product is compared with 1.
        EXPECT_NEAR(std::abs(glm::dot(system.GetTransform().LocalRotation(), localRotation)), 1.0f, 1e-6f);
        EXPECT_NEAR(glm::distance(system.GetTransform().Position(), glm::vec3(-5, 1, 4)), 0.0f, 1e-5f);
        // Moves the system out of place again, so the second pass has something to restore.
        system.GetTransform().SetLocalPosition({7, 7, 7});
    }
}

// --- Scale tweens ---

TEST_F(EffectsTest, ASimpleBounceJumpsToItsStartScaleAndSpringsBackInItsDuration) {
    engine::Transform& screen = Object("Screen").GetTransform();
    // Here the duration comes before the start scale and the ease last; the per-axis form takes
    // the start scale, the ease and then the duration.
    TweenEffectsLibrary::DoSimpleBounce(screen, 0.3f, 0.75f, engine::tween::Ease::OutElastic);
    // The start scale is set inside the call, before any frame has run.
    EXPECT_EQ(screen.LocalScale(), glm::vec3(0.75f));
    game.Idle(9);
    EXPECT_NE(screen.LocalScale(), glm::vec3(0.75f));
    // 0.3 s is 18 frames, so 9 + 10 = 19 frames are one more than needed and rounding in the frame
    // times cannot leave the tween unfinished.
    game.Idle(10);
    EXPECT_EQ(screen.LocalScale(), glm::vec3(1.0f));
    game.Idle(30);
    EXPECT_EQ(screen.LocalScale(), glm::vec3(1.0f));
}

TEST_F(EffectsTest, APerAxisBounceStartsFromItsVector) {
    engine::Transform& screen = Object("Screen").GetTransform();
    // The bounce ends at the scale the object had when it began, here 2 and not 1.
    screen.SetLocalScale({2, 2, 2});
    TweenEffectsLibrary::DoSimpleBounce(screen, glm::vec3(0.5f, 1, 3), engine::tween::Ease::Linear, 0.5f);
    EXPECT_EQ(screen.LocalScale(), glm::vec3(0.5f, 1, 3));
    game.Idle(15);
    // Halfway through, after 15 of 30 frames, x has gone from 0.5 towards 2 and is at 0.5 + 1.5 /
    // 2 = 1.25, while z has come down from 3 to 2.5.
    EXPECT_NEAR(screen.LocalScale().x, 1.25f, 0.03f);
    EXPECT_NEAR(screen.LocalScale().z, 2.5f, 0.03f);
    game.Idle(16);
    EXPECT_EQ(screen.LocalScale(), glm::vec3(2, 2, 2));
}

TEST_F(EffectsTest, APulseRunsToItsTargetAndBackForEver) {
    engine::Transform& heart = Object("Heart").GetTransform();
    auto pulse = TweenEffectsLibrary::DoPulse(heart, 0.5f, 2.0f, engine::tween::Ease::Linear);
    // One entry per half cycle of 0.5 s, or 30 frames: up to 2, back to 1 and so on. The duration
    // is that of one direction, not of the whole pulse.
    const float expected[] = {2.0f, 1.0f, 2.0f, 1.0f, 2.0f};
    for (float scale : expected) {
        game.Idle(30);
        // The linear scale moves by 1/30, about 0.033, per frame, so the tolerance allows for
        // being one frame off at a turning point.
        EXPECT_NEAR(heart.LocalScale().x, scale, 0.04f);
    }
    // Still active after five half cycles, so whoever starts a pulse has to keep the handle in
    // order to stop it.
    EXPECT_TRUE(pulse.IsActive());
}

}  // namespace
}  // namespace barrage::testing
