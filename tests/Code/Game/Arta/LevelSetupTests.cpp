// The four init systems, run as the level's Init group over a small scene built in code.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "Code/Game/Arta/AimMarker.hpp"
#include "Code/Game/Arta/BombLaunchPointMarker.hpp"
#include "Code/Game/Arta/GunMarker.hpp"
#include "Code/Game/Arta/HeroSettings.hpp"
#include "Code/Game/Arta/TankDestroyEffectView.hpp"
#include "Code/Game/Arta/TankSettings.hpp"
#include "Code/Game/Arta/c_Aim.hpp"
#include "Code/Game/Arta/c_Bomb.hpp"
#include "Code/Game/Arta/c_ChangeCamera.hpp"
#include "Code/Game/Arta/c_CounterAllTanks.hpp"
#include "Code/Game/Arta/c_Gun.hpp"
#include "Code/Game/Arta/c_MovingAim.hpp"
#include "Code/Game/Arta/c_Shot.hpp"
#include "Code/Game/Arta/c_Tank.hpp"
#include "Code/Game/Arta/c_TankMove.hpp"
#include "Code/Game/Arta/c_Timer.hpp"
#include "Code/Game/Arta/i_Arta.hpp"
#include "Code/Game/Arta/i_Bomb.hpp"
#include "Code/Game/Arta/i_Tank.hpp"
#include "Code/Game/Arta/i_UpDownCamera.hpp"
#include "Code/Game/Arta/m_Aim.hpp"
#include "Code/Game/Arta/m_Arta.hpp"
#include "Code/Game/Arta/m_UpDownCamera.hpp"
#include "Code/Game/ChineseTankView.hpp"
#include "Code/Game/Cube/c_Move.hpp"
#include "Code/Game/Cube/c_Rotate.hpp"
#include "Code/Game/DestroyTankView.hpp"
#include "Code/Game/FinishPointMarker.hpp"
#include "Code/Game/GameComponents.hpp"
#include "Code/Game/HeightPointMarker.hpp"
#include "Code/Game/TankHitEffectView.hpp"
#include "engine/assets/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/ecs/SystemGroup.hpp"
#include "engine/ecs/World.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace {

using namespace Code::Game;
using namespace Code::Game::Arta;
using nlohmann::json;

/// The game's registry, for giving scene components their stored values the way a scene file does.
const engine::assets::ComponentRegistry& Registry() {
    // Made on the first call and never deleted, so the returned reference stays valid until the
    // process ends, even while other statics are being destroyed.
    static const auto* registry = [] {
        auto* made = new engine::assets::ComponentRegistry();
        RegisterGameComponents(*made);
        return made;
    }();
    return *registry;
}

/// Adds a T whose stored fields are read from `fields`; references name objects of `objects` by id.
template <class T>
T& AddStored(engine::SceneObject& object, const json& fields, const engine::assets::ObjectTable& objects = {}) {
    // The component is on the object before its fields are read, so T has its default values until
    // ReadAll returns. T must be a type RegisterGameComponents registers, because the lookup
    // result below is used directly.
    T& component = object.AddComponent<T>();
    // The context takes the table by address. The default empty table is a temporary that lives
    // until the full expression calling AddStored ends, which covers the read.
    engine::assets::ReadContext context("test scene", "$", &objects);
    Registry().FindComponent(typeid(T))->fields.ReadAll(&component, fields, context);
    return component;
}

/// Which parts a test tank is built with.
struct TankParts {
    // The defaults describe a tank that the set-up accepts. Tests override single fields with
    // designated initialisers, which must follow declaration order, so reordering these fields
    // breaks initialisers such as {.intactModel = false, .wreckModel = false, .target = false}.
    bool intactModel = true;
    // Read only when intactModel is true; the same holds for wreckModelActive and wreckModel.
    bool intactModelActive = true;
    bool wreckModel = true;
    bool wreckModelActive = false;
    bool target = true;
    bool rigidbody = true;
};

// Builds the scene in its member initialisers, so declaration order matters: the manager comes
// before the scene, the scene before its objects, and the world before the group that works on it.
// A test adds tanks, calls RunInit once, then reads the world by entity number. Each test gets a
// fresh fixture, so numbering starts again from 0.
class LevelSetupTest : public ::testing::Test {
protected:
    engine::LogCapture log;  // first: sees every line, including those of the teardown
    engine::SceneManager manager;
    engine::Scene& scene = manager.CreateScene("Level");
    engine::ecs::World world;
    engine::ecs::SystemGroup init{world};

    // The artillery forms a chain, Artillery > Gun > LaunchPoint, while the aim, finish and height
    // markers stand on root objects of their own.
    engine::SceneObject& artillery = scene.CreateObject("Artillery");
    engine::SceneObject& gunObject = scene.CreateObject("Gun", &artillery.GetTransform());
    // The two scales differ, so a set-up that swapped them would fail the artillery test.
    // TimeReload is deliberately non-zero here against a timer that is expected to start at 0.
    HeroSettings& hero = AddStored<HeroSettings>(artillery, {{"SpeedMove", 20},
                                                             {"DefaultScaleAim", 3.5},
                                                             {"MinScaleAim", 1.25},
                                                             {"TimeBeforeShot", 0.5},
                                                             {"TimeReload", 1.5}});
    GunMarker& gun = gunObject.AddComponent<GunMarker>();
    BombLaunchPointMarker& launchPoint =
        scene.CreateObject("LaunchPoint", &gunObject.GetTransform()).AddComponent<BombLaunchPointMarker>();
    AimMarker& aim = AddStored<AimMarker>(
        scene.CreateObject("Aim"),
        {{"ClampPosX", 12}, {"ClampPosZ", 30}, {"SpeedIncreaseAim", 0.05}, {"SpeedDecreaseAim", 0.002}});
    FinishPointMarker& finish = scene.CreateObject("Finish").AddComponent<FinishPointMarker>();
    HeightPointMarker& height = scene.CreateObject("Height").AddComponent<HeightPointMarker>();
    engine::SceneObject& tanksRoot = scene.CreateObject("Tanks");
    // Filled by AddTank in call order and injected by RunInit; this order decides the tanks'
    // entity numbers.
    std::vector<engine::Ref<TankSettings>> tanks;

    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        // The duration test seeds again with this same number to replay the draws, so the two must
        // be changed together.
        engine::Random::Seed(1234);
    }

    // The hierarchy-order tests count on siblings standing in the order of these calls.
    engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name) {
        return scene.CreateObject(name, &parent.GetTransform());
    }

    /// A tank under "Tanks" with the parts asked for, appended to the settings array.
    TankSettings& AddTank(const std::string& name, const TankParts& parts = {},
                          const json& ranges = {{"MoveDuration", {{"min", 2}, {"max", 4}}},
                                                {"StopDuration", {{"min", 1}, {"max", 3}}}}) {
        // Being under "Tanks" gives the tank the path that refusal lines are searched for, such as
        // "Tanks/Broken".
        auto& root = Child(tanksRoot, name);
        json fields = ranges;
        // Set after the ranges are copied, so a caller passes only the two durations and a
        // SpeedMove among them would be overwritten.
        fields["SpeedMove"] = 6.5;
        engine::assets::ObjectTable objects;
        // The id 1 is local to this call's table, so every tank can use it for its own target.
        // Without a target the field is left out of the JSON altogether, rather than written as a
        // reference to nothing.
        if (parts.target) {
            objects[1] = &scene.CreateObject(name + "Target");
            fields["TargetMove"] = {{"ref", 1}};
        }
        auto& tank = AddStored<TankSettings>(root, fields, objects);
        if (parts.intactModel) {
            auto& intact = Child(root, "Intact");
            intact.AddComponent<ChineseTankView>();
            intact.SetActive(parts.intactModelActive);
        }
        if (parts.wreckModel) {
            auto& wreck = Child(root, "Wreck");
            wreck.AddComponent<DestroyTankView>();
            wreck.SetActive(parts.wreckModelActive);
        }
        if (parts.rigidbody) root.AddComponent<engine::physics::Rigidbody>();
        // Tanks built with parts missing are appended too: the set-up has to meet them in the
        // array in order to refuse them.
        tanks.emplace_back(tank);
        return tank;
    }

    // With both flags false the effect carries no marker view, which makes it a plain effect that
    // must end up as neither the hit nor the explosion.
    engine::particles::ParticleSystem& AddEffect(engine::SceneObject& parent, const std::string& name, bool hit,
                                                 bool destroy) {
        auto& object = Child(parent, name);
        auto& effect = object.AddComponent<engine::particles::ParticleSystem>();
        if (hit) object.AddComponent<TankHitEffectView>();
        if (destroy) object.AddComponent<TankDestroyEffectView>();
        return effect;
    }

    /// The level's Init group as the composition root builds and injects it.
    void RunInit() {
        // The tests read entities by fixed number: 0 is the artillery, 1 the camera state, 2 the
        // shell, 3 the tank counter, and tanks start at 4. Adding the systems in another order
        // would put those numbers at risk.
        init.Add(std::make_unique<i_Arta>())
            .Add(std::make_unique<i_UpDownCamera>())
            .Add(std::make_unique<i_Bomb>())
            .Add(std::make_unique<i_Tank>());
        init.Inject();
        // The tank array is passed as it stands now, so every AddTank call has to come before
        // RunInit.
        init.Inject({engine::Ref<HeroSettings>(hero), engine::Ref<GunMarker>(gun), engine::Ref<AimMarker>(aim),
                     engine::Ref<BombLaunchPointMarker>(launchPoint), engine::Ref<FinishPointMarker>(finish),
                     engine::Ref<HeightPointMarker>(height), tanks});
        init.Init();
    }

    template <class T>
    T& Get(int entity) {
        return world.GetPool<T>().Get(entity);
    }

    // Asks every pool of the world rather than a list of expected ones, so a component too many
    // fails the comparison just as a missing one does.
    std::set<std::type_index> ComponentsOf(int entity) const {
        std::set<std::type_index> types;
        for (const engine::ecs::IPool* pool : world.Pools())
            if (pool->Has(entity)) types.insert(pool->Type());
        return types;
    }

    // Counts lines, not occurrences: a line that holds the text twice counts once, and lines below
    // or above the error level are ignored.
    int ErrorLinesMentioning(const std::string& text) const {
        return static_cast<int>(std::count_if(log.Lines().begin(), log.Lines().end(), [&](const engine::LogLine& line) {
            return line.level == engine::LogLevel::Error && line.text.find(text) != std::string::npos;
        }));
    }
};

// A set compares without regard to order, so the types may be listed in any order in an
// expectation.
template <class... Ts>
std::set<std::type_index> Types() {
    return {std::type_index(typeid(Ts))...};
}

TEST_F(LevelSetupTest, EntitiesFollowTheEntityTableWithExactlyTheirComponents) {
    AddTank("Tank1");
    AddTank("Tank2");
    AddTank("Tank3");
    RunInit();

    // Four fixed entities plus three tanks. The check is an ASSERT because the lines below read
    // entities up to number 6.
    ASSERT_EQ(world.EntityCount(), 7);
    EXPECT_EQ(ComponentsOf(0),
              (Types<Cube::c_Rotate, Cube::c_Move, c_Aim, c_MovingAim, c_Timer, c_Gun, m_Arta, m_Aim, c_Shot>()));
    EXPECT_EQ(ComponentsOf(1), (Types<m_UpDownCamera, c_ChangeCamera>()));
    EXPECT_EQ(ComponentsOf(2), (Types<c_Bomb>()));
    EXPECT_EQ(ComponentsOf(3), (Types<c_CounterAllTanks>()));
    for (int tank = 4; tank < 7; ++tank) EXPECT_EQ(ComponentsOf(tank), (Types<c_Tank, c_TankMove>())) << tank;
    EXPECT_EQ(world.GetFilter<c_ChangeCamera>().Count(), 1);
}

TEST_F(LevelSetupTest, TankEntitiesAreNumberedInArrayOrderAndCounted) {
    // Scene order differs from array order: the array decides.
    TankSettings& second = AddTank("B");
    // The names are out of alphabetical order, so numbering by name would give "A" entity 4
    // instead of 5 and fail.
    TankSettings& first = AddTank("A");
    TankSettings& third = AddTank("C");
    RunInit();

    EXPECT_EQ(second.entity, 4);
    EXPECT_EQ(first.entity, 5);
    EXPECT_EQ(third.entity, 6);
    EXPECT_EQ(Get<c_TankMove>(4).tankSettings.Get(), &second);
    EXPECT_EQ(Get<c_TankMove>(6).tankSettings.Get(), &third);
    const auto& counter = Get<c_CounterAllTanks>(3);
    EXPECT_EQ(counter.allTanks, 3);
    EXPECT_EQ(counter.countDestroyedTanks, 0);
    EXPECT_FALSE(counter.isAllTanksDestroyed);
}

TEST_F(LevelSetupTest, ALevelWithoutTanksHasOnlyTheFourFixedEntities) {
    RunInit();
    EXPECT_EQ(world.EntityCount(), 4);
    // The counter entity is made even with nothing to count.
    EXPECT_EQ(Get<c_CounterAllTanks>(3).allTanks, 0);
    EXPECT_EQ(world.GetFilter<c_Tank>().Count(), 0);
}

TEST_F(LevelSetupTest, TheArtilleryEntityCopiesTheSettingsAndPointsAtTheMarkers) {
    RunInit();

    const auto& moving = Get<c_MovingAim>(0);
    EXPECT_FALSE(moving.isMoving);
    EXPECT_FLOAT_EQ(moving.clampPosX, 12.0f);
    EXPECT_FLOAT_EQ(moving.clampPosZ, 30.0f);
    EXPECT_FLOAT_EQ(moving.speedIncreaseAim, 0.05f);
    EXPECT_FLOAT_EQ(moving.speedDecreaseAim, 0.002f);

    const auto& aimData = Get<c_Aim>(0);
    EXPECT_EQ(aimData.transform.Get(), &aim.GetTransform());
    // The move component acts on the aim marker, not on the artillery, although both belong to
    // entity 0.
    EXPECT_EQ(Get<Cube::c_Move>(0).transform.Get(), &aim.GetTransform());
    EXPECT_FLOAT_EQ(aimData.defaultScaleAim, 3.5f);
    EXPECT_FLOAT_EQ(aimData.minScaleAim, 1.25f);
    // The current scale starts at zero and not at the default scale of 3.5, which is only stored
    // beside it.
    EXPECT_EQ(aimData.currentScaleAim, glm::vec3(0.0f));

    // Two different transforms: the gun component points at the launch point, while the rotation
    // component points at the gun object that is its parent.
    EXPECT_EQ(Get<c_Gun>(0).transform.Get(), &launchPoint.GetTransform());
    EXPECT_EQ(Get<Cube::c_Rotate>(0).transform.Get(), &gunObject.GetTransform());

    const auto& timer = Get<c_Timer>(0);
    EXPECT_EQ(timer.Time, 0.0f);
    EXPECT_FALSE(timer.TimeIsOver);
    // The settings hold a reload time of 1.5, yet the timer starts at 0: the set-up does not copy
    // that value into it.
    EXPECT_EQ(timer.timeReload, 0.0f);
    EXPECT_FALSE(timer.isReload);
    EXPECT_FALSE(Get<c_Shot>(0)._isShot);
}

TEST_F(LevelSetupTest, TheCameraStateAndTheShellStartEmpty) {
    RunInit();

    const auto& camera = Get<c_ChangeCamera>(1);
    EXPECT_EQ(camera.timeBeforeChangeCameras, 0.0f);
    EXPECT_FALSE(camera.isChancge);
    EXPECT_FALSE(camera.isShakeCamera);

    const auto& bomb = Get<c_Bomb>(2);
    EXPECT_EQ(bomb.end.Get(), &finish.GetTransform());
    EXPECT_EQ(bomb.height.Get(), &height.GetTransform());
    // The end and height points are set from the markers at once, whereas the shell and its start
    // point are still absent after the set-up.
    EXPECT_FALSE(bomb.bomb);
    EXPECT_FALSE(bomb.start);
    EXPECT_FALSE(bomb.groundHit);
    EXPECT_FALSE(bomb.isFlight);
    EXPECT_FALSE(bomb.isAlmostArrived);
    EXPECT_EQ(bomb.flyTime, 0.0f);
}

TEST_F(LevelSetupTest, ATankEntityHoldsItsPartsAndStartsStanding) {
    TankSettings& settings = AddTank("Tank1");
    engine::SceneObject& root = settings.GetObject();
    auto& hit = AddEffect(root, "Hit", true, false);
    auto& explosion = AddEffect(root, "Explosion", false, true);
    // Carries neither view and comes last, so a set-up that took just any particle system would
    // show it in one of the two fields checked below.
    AddEffect(root, "Dust", false, false);
    RunInit();

    const auto& tank = Get<c_Tank>(4);
    EXPECT_EQ(tank.tankTransform.Get(), &root.GetTransform());
    EXPECT_EQ(tank.chineseTank.Get(), &root.GetComponentInChildren<ChineseTankView>()->GetObject());
    // The wreck is inactive by default, so the search needs true to include inactive objects; the
    // intact model above is found without it.
    EXPECT_EQ(tank.destroyTank.Get(), &root.GetComponentInChildren<DestroyTankView>(true)->GetObject());
    EXPECT_EQ(tank.rigidbody.Get(), root.GetComponent<engine::physics::Rigidbody>());
    EXPECT_EQ(tank.hitParticleSystem.Get(), &hit);
    EXPECT_EQ(tank.explosionParticleSystem.Get(), &explosion);
    EXPECT_FALSE(tank.isDestroyed);
    EXPECT_FALSE(tank.isMove);
    EXPECT_FALSE(tank.isDroveUpClose);

    const auto& move = Get<c_TankMove>(4);
    EXPECT_EQ(move.tankTransform.Get(), &root.GetTransform());
    EXPECT_EQ(move.targetMove.Get(), &settings.TargetMove()->GetTransform());
    EXPECT_FLOAT_EQ(move.speed, 6.5f);
    EXPECT_EQ(move.timeLeft, 0.0f);
    EXPECT_FALSE(move.isMoving);
    EXPECT_FALSE(move.isStopping);
}

TEST_F(LevelSetupTest, EveryWreckIsHiddenEvenWhenTheSceneShowsIt) {
    // One wreck starts active and the other inactive. Both must end hidden, and the intact models
    // must stay shown.
    TankSettings& shown = AddTank("Shown", {.wreckModelActive = true});
    TankSettings& hidden = AddTank("Hidden");
    RunInit();
    for (int entity : {shown.entity, hidden.entity}) {
        EXPECT_FALSE(Get<c_Tank>(entity).destroyTank->ActiveSelf()) << entity;
        EXPECT_TRUE(Get<c_Tank>(entity).chineseTank->ActiveSelf()) << entity;
    }
}

TEST_F(LevelSetupTest, TheMoveDurationIsDrawnBeforeTheStopDuration) {
    // The ranges do not overlap, so a value drawn from the wrong one cannot pass.
    AddTank("Tank1", {}, {{"MoveDuration", {{"min", 2}, {"max", 3}}}, {"StopDuration", {{"min", 10}, {"max", 20}}}});
    RunInit();

    // Replays the generator from the seed set in SetUp. This matches only while nothing else draws
    // a number before the tank's two durations. If the stop duration were drawn first, it would
    // use up the first number and both comparisons would fail, which is why they are exact.
    engine::Random::Seed(1234);
    const float move = engine::Random::Range(2.0f, 3.0f);
    const float stop = engine::Random::Range(10.0f, 20.0f);
    EXPECT_EQ(Get<c_TankMove>(4).randomMoveDuration, move);
    EXPECT_EQ(Get<c_TankMove>(4).randomStopDuration, stop);
}

TEST_F(LevelSetupTest, AnEmptyRangeGivesItsOneValue) {
    // With min equal to max the result does not depend on the seed, and 2 and 0.5 are exact as
    // floats, so exact comparison is right.
    AddTank("Tank1", {}, {{"MoveDuration", {{"min", 2}, {"max", 2}}}, {"StopDuration", {{"min", 0.5}, {"max", 0.5}}}});
    RunInit();
    EXPECT_EQ(Get<c_TankMove>(4).randomMoveDuration, 2.0f);
    EXPECT_EQ(Get<c_TankMove>(4).randomStopDuration, 0.5f);
}

TEST_F(LevelSetupTest, OfTwoHitEffectsTheLaterOneInHierarchyOrderIsKept) {
    engine::SceneObject& root = AddTank("Tank1").GetObject();
    AddEffect(root, "EarlyHit", true, false);
    // Created after EarlyHit, so its child LateHit follows EarlyHit in the hierarchy although it
    // lies one level deeper.
    auto& middle = Child(root, "Turret");
    auto& lateHit = AddEffect(middle, "LateHit", true, false);
    RunInit();
    EXPECT_EQ(Get<c_Tank>(4).hitParticleSystem.Get(), &lateHit);
    EXPECT_FALSE(Get<c_Tank>(4).explosionParticleSystem);
}

TEST_F(LevelSetupTest, AnEffectCarryingBothViewsIsTheExplosionOnly) {
    engine::SceneObject& root = AddTank("Tank1").GetObject();
    auto& hit = AddEffect(root, "Hit", true, false);
    // Placed after the plain hit effect on purpose. The later hit effect wins, so if this one also
    // counted as a hit it would replace the first, and the last check would fail.
    auto& both = AddEffect(root, "Both", true, true);
    RunInit();
    EXPECT_EQ(Get<c_Tank>(4).explosionParticleSystem.Get(), &both);
    EXPECT_EQ(Get<c_Tank>(4).hitParticleSystem.Get(), &hit);
}

TEST_F(LevelSetupTest, EffectsOnInactiveObjectsAreNotLookedAt) {
    engine::SceneObject& root = AddTank("Tank1").GetObject();
    auto& activeHit = AddEffect(root, "Hit", true, false);
    // Also placed after the active one: were inactive objects searched, this effect would be the
    // later hit and would be kept instead.
    AddEffect(root, "SpareHit", true, false).GetObject().SetActive(false);
    RunInit();
    EXPECT_EQ(Get<c_Tank>(4).hitParticleSystem.Get(), &activeHit);
}

TEST_F(LevelSetupTest, ATankWithoutRigidBodyOrEffectsIsSetUpWithThoseAbsent) {
    TankSettings& bare = AddTank("Bare", {.rigidbody = false});
    RunInit();
    EXPECT_EQ(bare.entity, 4);
    EXPECT_EQ(Get<c_CounterAllTanks>(3).allTanks, 1);
    const auto& tank = Get<c_Tank>(4);
    EXPECT_FALSE(tank.rigidbody);
    EXPECT_FALSE(tank.hitParticleSystem);
    EXPECT_FALSE(tank.explosionParticleSystem);
    // No rigidbody and no effects is a valid tank, so it is numbered and counted without an error
    // line, unlike a tank without a model or target.
    EXPECT_EQ(log.CountErrors(), 0);
}

// The intact model is the first active one in hierarchy order, the wreck the first at all, however deep.
TEST_F(LevelSetupTest, TheModelsAreTheFirstInHierarchyOrderThatQualify) {
    engine::SceneObject& root = AddTank("Tank1", {.intactModel = false}).GetObject();
    auto& hull = Child(root, "Hull");
    // This object is active itself and only its parent is switched off below, so the search must
    // go by the state of the whole chain of parents.
    Child(hull, "StoredIntact").AddComponent<ChineseTankView>();
    hull.SetActive(false);
    auto& intact = Child(root, "Intact");
    intact.AddComponent<ChineseTankView>();
    Child(root, "LaterIntact").AddComponent<ChineseTankView>();
    // This wreck is active, while the one AddTank made is not. A search that skipped inactive
    // objects would return this one, which the last check rules out.
    auto& deepWreck = Child(Child(root, "Turret"), "TurretWreck");
    deepWreck.AddComponent<DestroyTankView>();
    RunInit();
    // AddTank's own wreck, made before the turret, comes first; the inactive hull's model is passed over.
    EXPECT_EQ(Get<c_Tank>(4).chineseTank.Get(), &intact);
    EXPECT_EQ(Get<c_Tank>(4).destroyTank.Get(), &root.GetComponentInChildren<DestroyTankView>(true)->GetObject());
    EXPECT_NE(Get<c_Tank>(4).destroyTank.Get(), &deepWreck);
}

// The body search includes inactive objects, unlike the search for effects and for the intact
// model.
TEST_F(LevelSetupTest, ARigidBodyOnAnInactiveDescendantIsFound) {
    TankSettings& settings = AddTank("Tank1", {.rigidbody = false});
    auto& hull = Child(settings.GetObject(), "Hull");
    auto& body = hull.AddComponent<engine::physics::Rigidbody>();
    hull.SetActive(false);
    RunInit();
    EXPECT_EQ(Get<c_Tank>(4).rigidbody.Get(), &body);
}

// A tank missing a part it cannot play without is refused with one error line and left out; the
// tanks after it are numbered on without a gap.
struct RefusedTankCase {
    // Becomes the suffix of the generated test's name, so it must be unique among the cases and
    // hold only letters, digits and underscores.
    const char* name;
    TankParts parts;
    // Text that the refusal line must contain, not a path or an object name.
    const char* missingPart;
};

class LevelSetupRefusedTank : public LevelSetupTest, public ::testing::WithParamInterface<RefusedTankCase> {};

TEST_P(LevelSetupRefusedTank, IsLeftOutAndTheRestOfTheLevelIsSetUp) {
    const RefusedTankCase& c = GetParam();
    TankSettings& before = AddTank("Before");
    TankSettings& refused = AddTank("Broken", c.parts);
    // Neither the default nor a number in use, so the -1 checked below can only come from the
    // set-up writing it.
    refused.entity = 17;  // a stale number from the scene data
    TankSettings& after = AddTank("After");
    RunInit();

    EXPECT_EQ(refused.entity, -1);
    EXPECT_EQ(before.entity, 4);
    EXPECT_EQ(after.entity, 5);
    // Four fixed entities plus the two accepted tanks: the refused one uses up no number, so
    // "After" gets 5 and not 6.
    EXPECT_EQ(world.EntityCount(), 6);
    EXPECT_EQ(Get<c_CounterAllTanks>(3).allTanks, 2);
    EXPECT_EQ(Get<c_TankMove>(5).tankSettings.Get(), &after);

    // With exactly one error line in the log, the two counts below prove that the path and the
    // missing part stand in that same line.
    EXPECT_EQ(log.CountErrors(), 1);
    EXPECT_EQ(ErrorLinesMentioning("Tanks/Broken"), 1);
    EXPECT_EQ(ErrorLinesMentioning(c.missingPart), 1);
}

// An inactive intact model counts as missing, and the line then names the same part as when there
// is none. An inactive wreck is the normal state and has no case here.
INSTANTIATE_TEST_SUITE_P(Cases, LevelSetupRefusedTank,
                         ::testing::Values(RefusedTankCase{"NoIntactModel", {.intactModel = false}, "ChineseTankView"},
                                           RefusedTankCase{
                                               "IntactModelInactive", {.intactModelActive = false}, "ChineseTankView"},
                                           RefusedTankCase{"NoWreckModel", {.wreckModel = false}, "DestroyTankView"},
                                           RefusedTankCase{"NoTargetObject", {.target = false}, "TargetMove"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelSetupTest, ARefusedTankNamesEveryMissingPartInItsOneLine) {
    TankSettings& refused = AddTank("Hollow", {.intactModel = false, .wreckModel = false, .target = false});
    RunInit();
    EXPECT_EQ(refused.entity, -1);
    // Must be exactly one before the loop: each part being mentioned once then means that all of
    // them share the line, rather than having one line each.
    ASSERT_EQ(log.CountErrors(), 1);
    for (const char* part : {"Tanks/Hollow", "ChineseTankView", "DestroyTankView", "TargetMove"})
        EXPECT_EQ(ErrorLinesMentioning(part), 1) << part;
    EXPECT_EQ(world.EntityCount(), 4);
}

TEST_F(LevelSetupTest, AMissingMarkerStopsTheSetUpWithAMissingReference) {
    // The group is put together by hand because RunInit would inject the real aim marker. Only the
    // artillery system is added, so the exception can come from no other system.
    init.Add(std::make_unique<i_Arta>());
    init.Inject();
    // The aim reference is empty while the other three are valid. Injecting it is accepted; the
    // exception is expected from Init.
    init.Inject({engine::Ref<HeroSettings>(hero), engine::Ref<GunMarker>(gun), engine::Ref<AimMarker>(),
                 engine::Ref<BombLaunchPointMarker>(launchPoint)});
    EXPECT_THROW(init.Init(), engine::MissingReferenceError);
}

}  // namespace
