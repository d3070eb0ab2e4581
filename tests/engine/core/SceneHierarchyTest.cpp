/*
 * Drives scene objects and their components through SceneManager and checks look-ups, activation,
 * batched waking, deferred destruction, handles, persistence and staged scenes. Many tests attach
 * a recording component, step the manager by hand with RunStartAndUpdate and EndOfFrame, and
 * compare the shared journal with an exact sequence of hooks. Because the probes of a test write
 * to one journal, it shows order across objects as well as within one. Clearing it between steps
 * keeps set-up calls out of the next comparison. Probes are wired inside a BuildScope, since
 * waking happens when the scope closes and the first hooks need the journal by then.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/async/Cancellation.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"

namespace engine {
namespace {

// Records the hooks called on it, in order, into a shared journal.
class Probe : public Component {
public:
    // Null until a test sets it. Note drops calls while it is null, so a probe that runs a hook
    // before it is wired leaves a gap in the journal instead of crashing.
    std::vector<std::string>* journal = nullptr;
    std::string label;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // An entry is the label, a dot and the hook, as in "root.OnDisable". The label is read at the
    // time of the call, so it must be set before the first hook that a test expects to see.
    void Note(const char* hook) {
        if (journal) journal->push_back(label + "." + hook);
    }
};

class Marker : public Component {};
class EarlyProbe : public Probe {
public:
    // The very low value puts this probe ahead of a plain Probe in waking, Start and Update, even
    // when it was added later.
    int ExecutionOrder() const override { return -1000000; }
};

class SceneFixture : public ::testing::Test {
protected:
    std::vector<std::string> journal;  // declared first: it outlives the scene's destroy hooks
    SceneManager manager;
    // Refers to a scene made by the manager, so it must stay declared below it: members are
    // initialised in order of declaration.
    Scene& scene = manager.CreateScene("Test");

    // The scope holds back waking until the function returns, by which time journal and label are
    // set. An active object's probe has therefore already recorded Awake and OnEnable when the
    // caller gets it; an inactive one has recorded nothing.
    Probe& AddProbe(SceneObject& object, const std::string& label) {
        SceneManager::BuildScope scope(manager);
        auto& probe = object.AddComponent<Probe>();
        probe.journal = &journal;
        probe.label = label;
        return probe;
    }
};

TEST_F(SceneFixture, LookUpsWalkRootsInSceneOrderThenDepthFirst) {
    // A(a1 (a11), a2), B(b1)
    auto& a = scene.CreateObject("A");
    auto& a1 = scene.CreateObject("a1", &a.GetTransform());
    auto& a11 = scene.CreateObject("a11", &a1.GetTransform());
    auto& a2 = scene.CreateObject("a2", &a.GetTransform());
    auto& b = scene.CreateObject("B");
    auto& b1 = scene.CreateObject("b1", &b.GetTransform());
    // The markers are added in a scrambled order, so the expected result can come only from
    // walking the tree and not from the order of adding.
    for (SceneObject* o : {&b1, &a2, &a11, &b, &a1, &a}) o->AddComponent<Marker>();

    std::vector<std::string> order;
    for (Marker* m : manager.FindAll<Marker>()) order.push_back(m->GetObject().Name());
    EXPECT_EQ(order, (std::vector<std::string>{"A", "a1", "a11", "a2", "B", "b1"}));

    order.clear();
    // The search includes the object it starts from and stays inside its subtree, so A is listed
    // while B and b1 are not.
    for (Marker* m : a.GetComponentsInChildren<Marker>()) order.push_back(m->GetObject().Path());
    EXPECT_EQ(order, (std::vector<std::string>{"A", "A/a1", "A/a1/a11", "A/a2"}));
}

TEST_F(SceneFixture, InactiveObjectsAreSkippedUnlessAskedFor) {
    auto& root = scene.CreateObject("Root");
    auto& hidden = scene.CreateObject("Hidden", &root.GetTransform());
    auto& below = scene.CreateObject("Below", &hidden.GetTransform());
    below.AddComponent<Marker>();
    // Only the middle object is switched off. The marker sits one level below it, so the look-ups
    // must take account of an inactive ancestor and not just of the object's own flag.
    hidden.SetActive(false);

    EXPECT_FALSE(below.ActiveInHierarchy());
    // The object's own flag is untouched by its parent, which is what lets it come back when the
    // parent is activated again.
    EXPECT_TRUE(below.ActiveSelf());
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_NE(root.GetComponentInChildren<Marker>(true), nullptr);
    EXPECT_EQ(manager.FindFirst<Marker>(), nullptr);
    EXPECT_NE(manager.FindFirst<Marker>(true), nullptr);
}

TEST_F(SceneFixture, ActivationRunsEnableAndDisableOnTheWholeSubtree) {
    auto& root = scene.CreateObject("Root");
    auto& child = scene.CreateObject("Child", &root.GetTransform());
    AddProbe(root, "root");
    AddProbe(child, "child");
    journal.clear();

    root.SetActive(false);
    // The parent's hook comes before the child's when switching off as well as on; the order is
    // not reversed for disabling.
    EXPECT_EQ(journal, (std::vector<std::string>{"root.OnDisable", "child.OnDisable"}));
    journal.clear();
    root.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"root.OnEnable", "child.OnEnable"}));
}

TEST_F(SceneFixture, AwakeWaitsForTheFirstActivation) {
    auto& object = scene.CreateObject("Screen");
    // Must come before AddProbe: the scope in there would otherwise wake the probe as it closes.
    object.SetActive(false);
    AddProbe(object, "screen");
    EXPECT_TRUE(journal.empty());
    manager.RunStartAndUpdate();
    EXPECT_TRUE(journal.empty()) << "an inactive component gets no Start or Update";

    object.SetActive(true);
    // Both hooks run inside SetActive itself, before any frame is run. Start is left to the next
    // pass.
    EXPECT_EQ(journal, (std::vector<std::string>{"screen.Awake", "screen.OnEnable"}));
    manager.RunStartAndUpdate();
    EXPECT_EQ(journal.back(), "screen.Update");
}

TEST_F(SceneFixture, BuildScopeWakesByExecutionOrderAfterTheWholeBatch) {
    {
        SceneManager::BuildScope scope(manager);
        auto& first = scene.CreateObject("First");
        auto& late = first.AddComponent<Probe>();
        late.journal = &journal;
        late.label = "normal";
        // Created second on a second object, yet expected first below, so execution order has to
        // outweigh the order of creation.
        auto& early = scene.CreateObject("Second").AddComponent<EarlyProbe>();
        early.journal = &journal;
        early.label = "early";
        EXPECT_TRUE(journal.empty());
    }
    // Each component gets its Awake and OnEnable as a pair before the next one wakes.
    EXPECT_EQ(journal, (std::vector<std::string>{"early.Awake", "early.OnEnable", "normal.Awake", "normal.OnEnable"}));
    journal.clear();
    manager.RunStartAndUpdate();
    // Here the grouping is the other way round: both Starts run before the first Update.
    EXPECT_EQ(journal, (std::vector<std::string>{"early.Start", "normal.Start", "early.Update", "normal.Update"}));
}

TEST_F(SceneFixture, DestroyIsDeferredToTheEndOfTheFrameAndHandlesGoMissing) {
    auto& object = scene.CreateObject("Doomed");
    auto& child = scene.CreateObject("Child", &object.GetTransform());
    // The probe sits on the child while the parent is destroyed, which shows that destruction
    // reaches down the tree.
    Probe& probe = AddProbe(child, "child");
    Ref<SceneObject> objectRef(object);
    Ref<Probe> probeRef(probe);
    journal.clear();

    manager.Destroy(object);
    EXPECT_TRUE(objectRef) << "still there until the end of the frame";
    // An object marked for destruction still takes part in the rest of its frame, including a
    // first Start.
    manager.RunStartAndUpdate();
    EXPECT_EQ(journal, (std::vector<std::string>{"child.Start", "child.Update"}));
    journal.clear();

    manager.EndOfFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"child.OnDisable", "child.OnDestroy"}));
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(probeRef);
    // The two ways of reading a dead handle differ: Get returns null, while the arrow operator
    // throws.
    EXPECT_EQ(probeRef.Get(), nullptr);
    EXPECT_THROW(probeRef->Enabled(), MissingReferenceError);
    EXPECT_TRUE(scene.Roots().empty());
}

// A single component goes the way a whole object's components go: disabled, then destroyed, then out of
// the passes; its object and the object's other components stay.
TEST_F(SceneFixture, DestroyingOneComponentRunsTheSameEndAsDestroyingItsObject) {
    auto& object = scene.CreateObject("Keeper");
    Probe& doomed = AddProbe(object, "doomed");
    AddProbe(object, "kept");
    Ref<Probe> doomedRef(doomed);
    // Runs Start for both probes now, so that later frames add nothing but Update.
    manager.RunStartAndUpdate();
    journal.clear();

    manager.Destroy(doomed);
    manager.EndOfFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"doomed.OnDisable", "doomed.OnDestroy"}));
    EXPECT_FALSE(doomedRef);
    journal.clear();
    manager.RunStartAndUpdate();
    EXPECT_EQ(journal, (std::vector<std::string>{"kept.Update"}));

    manager.Destroy(object);
    manager.EndOfFrame();
    // The journal was not cleared after the last frame, so its "kept.Update" still leads the list.
    EXPECT_EQ(journal, (std::vector<std::string>{"kept.Update", "kept.OnDisable", "kept.OnDestroy"}));
}

// Handles are made on demand and the build lets go of the ones only it held; a handle goes missing with
// its target whenever it was made: inside the build, by the component's own Awake, after the build, or
// while the target is being torn down.
TEST_F(SceneFixture, HandlesGoMissingWithTheirTargetWheneverTheyWereMade) {
    struct HandleTaker : Component {
        std::vector<Ref<Component>>* taken = nullptr;
        void Awake() override { taken->emplace_back(this); }
    };
    // Takes a handle to its object while the object destroys its components, and says whether that
    // handle reaches the half-destroyed object.
    struct LastWitness : Component {
        Ref<SceneObject>* witness = nullptr;
        bool* reachedDuringTeardown = nullptr;
        // Uses the destructor and not OnDestroy, because the handle has to be made while the
        // object is already destroying its components.
        ~LastWitness() override {
            *witness = Ref<SceneObject>(GetObject());
            *reachedDuringTeardown = static_cast<bool>(*witness);
        }
    };
    std::vector<Ref<Component>> taken;
    Ref<SceneObject> witness;
    // Starts as true so that the check at the end fails if the destructor never ran.
    bool reachedDuringTeardown = true;
    auto& object = scene.CreateObject("Held");
    {
        SceneManager::BuildScope scope(manager);
        auto& inBuild = object.AddComponent<HandleTaker>();
        inBuild.taken = &taken;
        // Taken before the component's Awake, which runs when the scope closes and appends a
        // second handle to the same component.
        taken.emplace_back(inBuild);
        object.AddComponent<HandleTaker>().taken = &taken;
        auto& lastWitness = object.AddComponent<LastWitness>();
        lastWitness.witness = &witness;
        lastWitness.reachedDuringTeardown = &reachedDuringTeardown;
    }
    // One handle from inside the build, then one from the Awake of each HandleTaker: indexes 0 and
    // 1 name the first taker, 2 the second.
    ASSERT_EQ(taken.size(), 3u);
    // Index 1 is left out because it names the same component as index 0. The loop below then
    // appends handles 3 to 5, with 3 naming the first taker again.
    const std::vector<Component*> components = {taken[0].Get(), taken[2].Get(), object.Components()[3].get()};
    for (Component* c : components) taken.emplace_back(c);  // after the build
    for (const auto& handle : taken) ASSERT_TRUE(handle);
    EXPECT_EQ(taken[0].Get(), taken[1].Get()) << "a handle held from the build to its Awake still names it";
    EXPECT_EQ(taken[0].AnchorPtr(), taken[1].AnchorPtr()) << "handles to one component share one anchor";
    EXPECT_EQ(taken[0].AnchorPtr(), taken[3].AnchorPtr()) << "a held anchor is kept for later handles";

    // Takes effect within the call, so the handles are checked with no EndOfFrame in between.
    manager.DestroyImmediate(object);
    for (std::size_t i = 0; i < taken.size(); ++i) EXPECT_FALSE(taken[i]) << "handle " << i;
    EXPECT_FALSE(reachedDuringTeardown) << "a handle made during the teardown reads as missing at once";
    EXPECT_FALSE(witness);
}

TEST_F(SceneFixture, DestroyCallbacksRunOnceInOrderAndRemovedOnesNever) {
    auto& plain = scene.CreateObject("Plain");
    plain.RemoveOnDestroyed(1);  // nothing registered: nothing to remove
    auto& watched = scene.CreateObject("Watched");
    std::vector<std::string> calls;
    watched.OnDestroyed([&] { calls.push_back("first"); });
    // The returned number identifies the callback for RemoveOnDestroyed. Taking out the middle one
    // of three shows that the others keep their order.
    const int removed = watched.OnDestroyed([&] { calls.push_back("removed"); });
    watched.OnDestroyed([&] { calls.push_back("last"); });
    watched.RemoveOnDestroyed(removed);
    // Held by value, so it can still be asked after the object is gone.
    const async::CancellationToken token = watched.DestroyToken();
    EXPECT_FALSE(token.IsCancellationRequested());

    manager.Destroy(plain);
    manager.Destroy(watched);
    manager.EndOfFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "last"}));
    EXPECT_TRUE(token.IsCancellationRequested());
}

TEST(RefTest, EmptyAndDeadHandlesThrowMissingReference) {
    Ref<SceneObject> empty;
    EXPECT_FALSE(empty);
    EXPECT_THROW(empty->Name(), MissingReferenceError);
    // EXPECT_THROW cannot look at the message, so the call is repeated here to check that the text
    // names the handle's target type. The check above already covers the case where nothing is
    // thrown.
    try {
        (void)empty->Name();
    } catch (const MissingReferenceError& e) {
        EXPECT_NE(std::string(e.what()).find("SceneObject"), std::string::npos) << e.what();
    }
}

TEST_F(SceneFixture, HookExceptionsAreLoggedNamingTheComponentAndTheLoopGoesOn) {
    struct Thrower : Component {
        void Update() override { throw KeyNotFoundError("no such key"); }
    };
    struct Counter : Component {
        int updates = 0;
        void Update() override { ++updates; }
    };
    auto& object = scene.CreateObject("Faulty");
    object.AddComponent<Thrower>();
    // Added after the thrower on the same object, so it counts only if the pass goes on past the
    // exception.
    auto& counter = object.AddComponent<Counter>();
    LogCapture log;
    manager.RunStartAndUpdate();
    manager.RunStartAndUpdate();
    EXPECT_EQ(counter.updates, 2);
    // One error for each of the two frames: a component that throws stays in the pass and is
    // called again.
    ASSERT_EQ(log.CountErrors(), 2);
    EXPECT_TRUE(log.Contains("Thrower.Update on 'Faulty': no such key"));
}

TEST_F(SceneFixture, PersistentObjectsSurviveUnloadingTheirScene) {
    auto& keeper = scene.CreateObject("Keeper");
    auto& child = scene.CreateObject("Child", &keeper.GetTransform());
    auto& other = scene.CreateObject("Other");
    manager.MarkPersistent(child);  // the whole tree goes, from its root
    Ref<SceneObject> keeperRef(keeper), otherRef(other);

    manager.UnloadAllButPersistent();
    EXPECT_TRUE(keeperRef);
    EXPECT_FALSE(otherRef);
    // The root counts as persistent although the call named its child.
    EXPECT_TRUE(manager.IsPersistent(keeper));
    EXPECT_EQ(manager.FindByPath("Keeper/Child"), &child);
}

// Activates its target when it is destroyed, as a hook ending a wait may during a scene's teardown.
class WakeOnDestroy : public Component {
public:
    SceneObject* target = nullptr;
    // The target is a raw pointer used without a check, so it must be set and still exist when
    // this component is destroyed.
    void OnDestroy() override { target->SetActive(true); }
};

// A level built beside the running one: nothing reaches it or wakes in it until it replaces them, and
// the old scene's teardown runs as it would with nothing built beside it.
TEST_F(SceneFixture, AStagedSceneIsUnseenAndAsleepUntilItReplacesTheLoadedScenes) {
    AddProbe(scene.CreateObject("Old"), "old");
    auto& sleeper = scene.CreateObject("Sleeper");
    sleeper.SetActive(false);
    AddProbe(sleeper, "sleeper");
    scene.CreateObject("Waker").AddComponent<WakeOnDestroy>().target = &sleeper;
    // Gets Start out of the way, so the frame run beside the staged scene records only
    // "old.Update".
    manager.RunStartAndUpdate();

    Scene& staged = manager.CreateStagedScene("Next", 3);
    auto& next = staged.CreateObject("Next");
    // AddProbe opens and closes its own scope. In a loaded scene that would wake the probe; in a
    // staged one it stays asleep.
    AddProbe(next, "next");
    {
        SceneManager::BuildScope scope(manager);
        auto& early = next.AddComponent<EarlyProbe>();
        early.journal = &journal;
        early.label = "early";
    }
    EXPECT_EQ(manager.FindByPath("Next"), nullptr);
    EXPECT_EQ(manager.FindFirst<EarlyProbe>(true), nullptr);
    EXPECT_EQ(manager.LoadedScenes(), (std::vector<Scene*>{&scene}));
    EXPECT_EQ(&manager.ActiveScene(), &scene);
    journal.clear();
    manager.RunStartAndUpdate();
    EXPECT_EQ(journal, (std::vector<std::string>{"old.Update"})) << "the staged components are asleep";

    journal.clear();
    manager.LoadStaged(staged);
    // Three steps show here: the old scene goes first, its teardown wakes the sleeper, and then
    // the staged components wake by execution order, "early" before "next" although it was added
    // later.
    EXPECT_EQ(journal, (std::vector<std::string>{"old.OnDisable", "old.OnDestroy", "sleeper.Awake", "sleeper.OnEnable",
                                                 "early.Awake", "early.OnEnable", "next.Awake", "next.OnEnable"}))
        << "the sleeper wakes at once when the old scene's teardown activates it";
    EXPECT_EQ(manager.LoadedScenes(), (std::vector<Scene*>{&staged}));
    EXPECT_EQ(&manager.ActiveScene(), &staged);
    EXPECT_EQ(manager.FindByPath("Next"), &next);
    EXPECT_EQ(staged.BuildIndex(), 3);
}

TEST_F(SceneFixture, AStagedSceneUnloadedBeforeItLoadsRunsNoHook) {
    Scene& staged = manager.CreateStagedScene("Refused");
    Ref<Probe> probe(AddProbe(staged.CreateObject("Half"), "half"));
    manager.UnloadScene(staged);
    EXPECT_FALSE(probe);
    { SceneManager::BuildScope scope(manager); }
    manager.RunStartAndUpdate();
    // Without an Awake there is no OnDisable or OnDestroy either.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(manager.LoadedScenes(), (std::vector<Scene*>{&scene}));
}

TEST_F(SceneFixture, TagSearchFindsActiveObjectsOnly) {
    auto& a = scene.CreateObject("A");
    auto& b = scene.CreateObject("B");
    auto& c = scene.CreateObject("C");
    for (auto* o : {&a, &b, &c}) o->SetTag("DetachChildrenOnStart");
    b.SetActive(false);
    // B carries the tag too but is inactive, so only A and C are found.
    EXPECT_EQ(manager.FindObjectsWithTag("DetachChildrenOnStart"), (std::vector<SceneObject*>{&a, &c}));

    std::string built = "Built";
    c.SetTag(built + "Tag");  // a tag made at run time, not a literal
    EXPECT_EQ(c.Tag(), "BuiltTag");
    EXPECT_EQ(a.Tag(), "DetachChildrenOnStart") << "retagging one object leaves the others";
    EXPECT_EQ(scene.CreateObject("D").Tag(), "Untagged");
    // Retagging moved C from one search to the other, and the new tag is found by its text.
    EXPECT_EQ(manager.FindObjectsWithTag("BuiltTag"), (std::vector<SceneObject*>{&c}));
}

}  // namespace
}  // namespace engine
