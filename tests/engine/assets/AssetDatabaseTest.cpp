/*
 * Checks how the asset database delivers its asynchronous work and at which point of a frame each
 * result appears. Settings and template instances arrive when the scheduler ticks, while scene
 * loads, activations, unloads and the destruction of released instances wait for the manager's
 * EndOfFrame. The tests therefore drive these two steps by hand and look at the state before and
 * after each. The scene tests share a journal, written by component hooks and completion
 * callbacks, whose exact lines prove the order of events. Failures and cancellations are read from
 * the tasks behind the handles.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/async/Scheduler.hpp"
#include "engine/core/Errors.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "tests/engine/assets/AssetTestTypes.hpp"

namespace engine::assets {
namespace {

using namespace testing;
using Lines = std::vector<std::string>;

// Rethrows the stored exception to learn its type and returns its text when it is an Error.
// Another type gives a fixed text instead of escaping, so the caller's comparison fails with
// something readable. The pointer must not be null, since rethrowing a null one is undefined.
template <class Error>
std::string ErrorOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const Error& e) {
        return e.what();
    } catch (...) {
        return "another kind of error";
    }
}

class AssetDatabaseTest : public LoaderTest {
protected:
    AssetDatabaseTest() {
        // Time and the scheduler are static state shared by the tests of this process, so each
        // test starts from a reset of both.
        Time::Reset();
        async::Scheduler::Reset();
    }
    // The destructor body runs before the members are destroyed, so the scheduler is reset while
    // the database and its manager still exist.
    ~AssetDatabaseTest() override { async::Scheduler::Reset(); }

    /// The update step of one frame, where the database's waits are resumed.
    static void Tick() {
        Time::BeginFrame(1.0f / 60);
        async::Scheduler::Tick();
    }

    SceneManager manager;
    Scene& level = manager.CreateScene("Old");
    // Declared after the manager, so it is destroyed first and never outlives the manager it
    // serves.
    AssetDatabase database{manager, loader};
};

TEST_F(AssetDatabaseTest, IsAServiceOfItsManagerWhileItLives) {
    EXPECT_EQ(manager.Service<AssetDatabase>(), &database);
    {
        // The inner braces end the temporary database while its manager is still alive, so the
        // lookup that follows shows that the service was withdrawn and no dangling pointer is
        // left.
        SceneManager other;
        { AssetDatabase temporary(other, loader); }
        EXPECT_EQ(other.Service<AssetDatabase>(), nullptr);
    }
}

TEST_F(AssetDatabaseTest, SettingsAssetArrivesAtTheNextTick) {
    const auto task = database.LoadAssetAsync<BuildSettings>("Settings/Build");
    // The end of a frame alone does not complete a settings load; the task is still open until the
    // scheduler ticks.
    manager.EndOfFrame();
    EXPECT_FALSE(task.IsCompleted());
    Tick();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result()->levels, 12);
    EXPECT_EQ(task.Result()->shell->Key(), "Templates/Shell");
}

TEST_F(AssetDatabaseTest, RefusedSettingsEndTheTaskWithTheDataError) {
    const auto task = database.LoadAssetAsync<BuildSettings>("Settings/Broken");
    Tick();
    ASSERT_TRUE(task.IsFaulted());
    // The whole message is compared, not a part of it: it must give the file's full path, the path
    // of the field inside the file and the value found there.
    EXPECT_EQ(ErrorOf<DataError>(task.Error()), (DataFolder() / "Settings/Broken.json").string() +
                                                    ": $.fields.Levels: expected a whole number, found 1.5");
}

TEST_F(AssetDatabaseTest, InstancesArriveAtTheNextTickUnderTheirParent) {
    SceneObject& rack = level.CreateObject("Rack");
    rack.GetTransform().SetPosition({100, 0, 0});
    InstanceHandle local = database.InstantiateAsync("Templates/Shell", &rack.GetTransform(), false);
    InstanceHandle world = database.InstantiateAsync("Templates/Shell", &rack.GetTransform(), true);
    EXPECT_FALSE(local.IsDone());
    // Only the rack is counted: a request creates no object before the tick.
    EXPECT_EQ(level.ObjectCount(), 1u);

    Tick();
    ASSERT_TRUE(local.IsDone() && world.IsDone());
    SceneObject* localCopy = local.Task().Result();
    SceneObject* worldCopy = world.Task().Result();
    ASSERT_TRUE(localCopy && worldCopy);
    EXPECT_EQ(local.Instance(), localCopy);
    EXPECT_EQ(localCopy->GetTransform().Parent(), &rack.GetTransform());
    EXPECT_EQ(worldCopy->GetTransform().Parent(), &rack.GetTransform());
    // The template's root pose (1, 2, 3): local to the rack, or kept as a world pose.
    EXPECT_NEAR(glm::distance(localCopy->GetTransform().Position(), glm::vec3(101, 2, 3)), 0.0f, 1e-4f);
    // With the rack at x = 100, the local copy lands at 100 + 1 = 101. The world copy stays at x =
    // 1 under the same parent, which means a local x of -99.
    EXPECT_NEAR(glm::distance(worldCopy->GetTransform().Position(), glm::vec3(1, 2, 3)), 0.0f, 1e-4f);
    // The database lists its live instances in the order they were requested.
    EXPECT_EQ(database.Instances(), (std::vector<SceneObject*>{localCopy, worldCopy}));
}

TEST_F(AssetDatabaseTest, ReleasedInstanceIsDestroyedAtTheEndOfTheFrame) {
    InstanceHandle handle = database.InstantiateAsync("Templates/Shell");
    Tick();
    ASSERT_NE(handle.Instance(), nullptr);
    EXPECT_EQ(&handle.Instance()->GetScene(), &level) << "without a parent it goes to the active scene";
    // Release works in two steps: the handle becomes invalid at once, but the object remains and
    // is still listed until EndOfFrame destroys it.
    database.Release(handle);
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(database.Instances().size(), 1u);
    manager.EndOfFrame();
    EXPECT_EQ(handle.Instance(), nullptr);
    EXPECT_TRUE(database.Instances().empty());
    EXPECT_EQ(level.ObjectCount(), 0u);
}

TEST_F(AssetDatabaseTest, FailedInstantiationEndsTheTaskWithItsError) {
    InstanceHandle refused = database.InstantiateAsync("Templates/TwoRoots");
    SceneObject& rack = level.CreateObject("Rack");
    InstanceHandle orphan = database.InstantiateAsync("Templates/Shell", &rack.GetTransform());
    // The parent goes after the request and before the tick, so the instantiation must notice it
    // when it resumes and fail with a missing reference instead of using the destroyed transform.
    manager.DestroyImmediate(rack);
    Tick();
    ASSERT_TRUE(refused.IsDone() && orphan.IsDone());
    EXPECT_NE(ErrorOf<DataError>(refused.Task().Error()).find("exactly one root object"), std::string::npos);
    EXPECT_NE(ErrorOf<MissingReferenceError>(orphan.Task().Error()).find("parent"), std::string::npos);
    EXPECT_EQ(refused.Instance(), nullptr);
    // The rack is destroyed and neither request left an object behind, not even a partly built
    // one.
    EXPECT_EQ(level.ObjectCount(), 0u);
    EXPECT_TRUE(database.Instances().empty());
}

// The old level was built from Scenes/Boot (its probe logs "Boot"); a persistent object lives beside it.
class SceneLoadTest : public AssetDatabaseTest {
protected:
    SceneLoadTest() {
        loader.BuildInto("Scenes/Boot", level);
        manager.MarkPersistent(level.CreateObject("Keeper"));
        // Building the old level already wrote to the journal. Clearing it last leaves only what
        // the test itself causes.
        Journal().clear();
    }

    // Notes the active scene at the moment the callback runs, so a line also shows whether the
    // switch came before the notice. The callback keeps a pointer to the fixture and must not run
    // after it is gone.
    void Subscribe(const SceneLoadHandle& handle, const std::string& label) {
        handle.Completed([label, this](const SceneLoadHandle& done) {
            Journal().push_back(label + " active=" + manager.ActiveScene().Name() +
                                (done.GetScene() ? " scene=" + done.GetScene()->Name() : " failed"));
        });
    }
};

TEST_F(SceneLoadTest, SingleLoadReplacesTheOldScenesAtTheEndOfTheFrame) {
    const SceneLoadHandle handle = database.LoadSceneAsync("Scenes/Hooks");
    Subscribe(handle, "first");
    Subscribe(handle, "second");
    // Neither the scheduler's tick nor the update pass completes a scene load; the old scene is
    // still there after both.
    Tick();
    manager.RunStartAndUpdate();
    EXPECT_FALSE(handle.IsDone());
    EXPECT_EQ(manager.FindScene("Old"), &level);
    EXPECT_TRUE(Journal().empty());

    manager.EndOfFrame();
    ASSERT_TRUE(handle.IsDone());
    // The old scene is torn down first, then each object gets Awake directly followed by OnEnable,
    // and the callbacks come last in the order they subscribed. The first Awake already sees three
    // objects and its peer C, so the whole scene is built and linked before a hook runs.
    EXPECT_EQ(Journal(), (Lines{"Boot.OnDestroy", "B.Awake peer=C objects=3", "B.OnEnable", "A.Awake peer=C objects=3",
                                "A.OnEnable", "C.Awake peer=B objects=3", "C.OnEnable",
                                "first active=Hooks scene=Hooks", "second active=Hooks scene=Hooks"}));
    Scene* loaded = handle.GetScene();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Name(), "Hooks");
    EXPECT_EQ(loaded->BuildIndex(), 2) << "its place in SceneList.json";
    EXPECT_EQ(&manager.ActiveScene(), loaded);
    EXPECT_EQ(manager.FindScene("Old"), nullptr);
    EXPECT_NE(manager.FindByPath("Keeper"), nullptr) << "persistent objects survive single loads";
    // The new scene and the one that holds the persistent objects.
    EXPECT_EQ(manager.LoadedScenes().size(), 2u);
    EXPECT_EQ(handle.Task().Result(), loaded);

    Journal().clear();
    Subscribe(handle, "late");
    EXPECT_EQ(Journal(), (Lines{"late active=Hooks scene=Hooks"})) << "subscribing after completion runs at once";
}

// Refused while it is parsed, or while it is built (a reference to a missing component; a bad value
// in the last component, after objects with hooks and a collider were made): the old scenes run on
// and nothing of the new file is left, not a woken component, not a collider in the physics world.
TEST_F(SceneLoadTest, RefusedSceneFailsTheHandleAndLeavesNothingOfIt) {
    struct Refused {
        const char* key;
        std::string error;
    };
    const Refused cases[] = {
        {"Bad/InvalidJson", "InvalidJson.json: $: invalid JSON at byte 55"},
        {"Bad/MissingComponent", "MissingComponent.json: $.objects[0].components[0].GunRef: "},
        {"Bad/LateFault", "LateFault.json: $.objects[1].children[0].components[1].Lives: expected a whole number"},
    };
    // A real physics world is registered so that a collider left over from a refused scene would
    // be found by the overlap query below.
    physics::PhysicsWorld world;
    manager.RegisterService(&world);
    registry.RegisterComponent<physics::BoxCollider>("BoxCollider");
    for (const Refused& refused : cases) {
        SCOPED_TRACE(refused.key);
        Journal().clear();
        // A fresh capture for each case, so the single expected error belongs to this load alone.
        LogCapture log;
        const SceneLoadHandle handle = database.LoadSceneAsync(refused.key);
        Subscribe(handle, "callback");
        manager.EndOfFrame();
        ASSERT_TRUE(handle.IsDone());
        EXPECT_EQ(handle.GetScene(), nullptr);
        const std::string error = ErrorOf<DataError>(handle.Error());
        EXPECT_NE(error.find(refused.error), std::string::npos) << error;
        EXPECT_TRUE(handle.Task().IsFaulted());
        EXPECT_EQ(log.CountErrors(), 1);
        EXPECT_TRUE(log.Contains(error));
        EXPECT_EQ(Journal(), (Lines{"callback active=Old failed"})) << "no hook of either scene ran";
        EXPECT_EQ(manager.FindScene("Old"), &level);
        EXPECT_NE(manager.FindByPath("BootProbe"), nullptr);
        EXPECT_EQ(manager.LoadedScenes().size(), 2u) << "the old scene and the persistent one";
        EXPECT_EQ(Counted::live, 0);
        EXPECT_TRUE(world.OverlapSphere({50, 0, 0}, 2.0f).empty());

        // Nothing of it waits in the hook passes either.
        Tick();
        manager.RunFixedUpdate();
        manager.RunStartAndUpdate();
        manager.RunLateUpdate();
        manager.EndOfFrame();
        EXPECT_EQ(Journal(), (Lines{"callback active=Old failed"}));
    }
    // The world is a local of this test and goes before the fixture's manager, so it must be
    // withdrawn here or the manager would keep a dangling pointer.
    manager.RegisterService<physics::PhysicsWorld>(nullptr);
}

TEST_F(SceneLoadTest, SceneOutsideTheListHasBuildIndexMinusOne) {
    const SceneLoadHandle handle = database.LoadSceneAsync("Scenes/Fragile");
    manager.EndOfFrame();
    ASSERT_NE(handle.GetScene(), nullptr);
    EXPECT_EQ(handle.GetScene()->Name(), "Fragile");
    EXPECT_EQ(handle.GetScene()->BuildIndex(), -1);
}

TEST_F(SceneLoadTest, LoadWithoutActivationWaitsForActivateScene) {
    // The last argument holds back activation: the end of a frame then passes without completing
    // the handle or touching the old scene.
    const SceneLoadHandle handle = database.LoadSceneAsync("Scenes/Level01", 5, false);
    EXPECT_EQ(handle.Priority(), 5);
    manager.EndOfFrame();
    EXPECT_FALSE(handle.IsDone());
    EXPECT_EQ(manager.FindScene("Old"), &level);

    database.ActivateScene(handle);
    EXPECT_FALSE(handle.IsDone()) << "activation, too, waits for the end of the frame";
    manager.EndOfFrame();
    ASSERT_TRUE(handle.IsDone());
    EXPECT_EQ(manager.ActiveScene().Name(), "Level01");
    EXPECT_EQ(manager.ActiveScene().BuildIndex(), 1);
    EXPECT_EQ(manager.FindScene("Old"), nullptr);
}

TEST_F(SceneLoadTest, UnloadThroughTheHandleHappensAtTheEndOfTheFrame) {
    SceneLoadHandle handle = database.LoadSceneAsync("Scenes/Boot");
    manager.EndOfFrame();
    Scene* boot = handle.GetScene();
    ASSERT_NE(boot, nullptr);
    // Drops the lines of the load itself, including those of the old level, which was built from
    // the same file. The one OnDestroy expected below then belongs to the unload.
    Journal().clear();

    // As with a released instance, the handle is invalid at once while the scene can still be
    // found until the end of the frame.
    database.UnloadScene(handle);
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(manager.FindScene("Boot"), boot);
    manager.EndOfFrame();
    EXPECT_EQ(manager.FindScene("Boot"), nullptr);
    EXPECT_EQ(handle.GetScene(), nullptr);
    EXPECT_EQ(Journal(), (Lines{"Boot.OnDestroy"}));
}

TEST_F(SceneLoadTest, LaterLoadInTheSameFrameWins) {
    const SceneLoadHandle first = database.LoadSceneAsync("Scenes/Boot");
    SceneLoadHandle second = database.LoadSceneAsync("Scenes/Hooks");
    database.UnloadScene(second);  // cancels it before it ran
    const SceneLoadHandle third = database.LoadSceneAsync("Scenes/Fragile");
    manager.EndOfFrame();
    // Done means settled, not that a scene is there: the first load was replaced, the second
    // cancelled, and only the third leaves a scene.
    ASSERT_TRUE(first.IsDone() && second.IsDone() && third.IsDone());
    EXPECT_EQ(first.GetScene(), nullptr) << "the third load unloaded it";
    EXPECT_TRUE(second.Task().IsCancelled());
    EXPECT_EQ(manager.ActiveScene().Name(), "Fragile");
    EXPECT_EQ(manager.LoadedScenes().size(), 2u);
}

TEST_F(SceneLoadTest, DatabaseGoneCancelsWhatIsStillWaiting) {
    auto temporary = std::make_unique<AssetDatabase>(manager, loader);
    const auto settings = temporary->LoadAssetAsync<BuildSettings>("Settings/Build");
    const InstanceHandle instance = temporary->InstantiateAsync("Templates/Shell");
    const SceneLoadHandle scene = temporary->LoadSceneAsync("Scenes/Hooks");
    Subscribe(scene, "callback");
    // Destroying the database must settle all three kinds of waiting work, so that nobody holding
    // a task or handle waits forever.
    temporary.reset();

    EXPECT_TRUE(settings.IsCancelled());
    EXPECT_TRUE(instance.Task().IsCancelled());
    EXPECT_TRUE(scene.IsDone());
    EXPECT_TRUE(scene.Task().IsCancelled());
    EXPECT_EQ(async::Scheduler::PendingCount(), 0);
    // Runs both delivery points once more to show that nothing arrives late. The journal stays
    // empty, so the subscriber was not called for the cancelled load either.
    manager.EndOfFrame();
    Tick();
    EXPECT_EQ(manager.FindScene("Old"), &level);
    EXPECT_TRUE(Journal().empty());
}

}  // namespace
}  // namespace engine::assets
