// FindFirst and FindAll, which search the component index, against a walk of every object (VisitAll)
// that reads each object's components: the same components in the same order, through random
// sequences of scene edits and from inside the hooks of a deactivation or a destroy half done. Through
// the same edits, every component's IsActiveAndEnabled, which it keeps without asking its object,
// against its object's activity.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneManager.hpp"

namespace engine {
namespace {

// Left, Right and TaggedLeft all count as a Base, and Checker does through Right, while Other
// never does. A search for Base therefore has to gather several concrete types and leave Other
// out.
class Base : public Component {};
class Left : public Base {};
class Right : public Base {};
class Other : public Component {};
// Not a component: a search for it finds the components that are also one.
class Tagged {
public:
    virtual ~Tagged() = default;
};
// Found under four of the searched types: Base, Left, Tagged and TaggedLeft. Its Tagged part is a
// second base class, so a Tagged pointer to it need not hold the same address as its Component
// pointer.
class TaggedLeft final : public Left, public Tagged {};

template <class T>
std::vector<T*> Walk(const SceneManager& scenes, bool includeInactive) {
    std::vector<T*> found;
    // The visitor returns true after every object so that the walk runs to the end; the list has
    // to be complete, since it is the yardstick for FindAll.
    scenes.VisitAll(includeInactive, [&](const SceneObject& o) {
        for (T* t : o.GetComponents<T>()) found.push_back(t);
        return true;
    });
    return found;
}

// What FindAll and FindFirst of T answer differently from the walk; empty when they agree.
template <class T>
std::string Differences(const SceneManager& scenes, const std::string& type) {
    std::string differences;
    // Both modes are compared, since an inactive object must be missing from one answer and
    // present in the other.
    for (const bool includeInactive : {false, true}) {
        const std::vector<T*> walked = Walk<T>(scenes, includeInactive);
        const std::string call = "<" + type + ">(" + (includeInactive ? "true" : "false") + ")";
        const std::vector<T*> all = scenes.FindAll<T>(includeInactive);
        // Vectors of pointers compare by identity and by order, so the right components in the
        // wrong order also count as a difference. In that case the two sizes in the message are
        // equal.
        if (all != walked)
            differences += " FindAll" + call + " gave " + std::to_string(all.size()) + ", the walk " +
                           std::to_string(walked.size()) + ";";
        // When the walk is empty FindFirst must give null; front() is not called then, as it would
        // be undefined on an empty vector.
        if (scenes.FindFirst<T>(includeInactive) != (walked.empty() ? nullptr : walked.front()))
            differences += " FindFirst" + call + " is not the walk's first;";
    }
    return differences;
}

// Runs the comparison for the plain types, for a class that is no component and for a final leaf
// type. Checker has no search of its own but appears in the answers for Base and Right.
std::string Differences(const SceneManager& scenes) {
    return Differences<Base>(scenes, "Base") + Differences<Left>(scenes, "Left") + Differences<Right>(scenes, "Right") +
           Differences<Other>(scenes, "Other") + Differences<Tagged>(scenes, "Tagged") +
           Differences<TaggedLeft>(scenes, "TaggedLeft");
}

// The components whose IsActiveAndEnabled is not their enabled flag and their object's activity.
std::string ActivityDifferences(const SceneManager& scenes) {
    std::string differences;
    // Inactive objects are visited too, because a component that still holds itself active under a
    // deactivated parent is one of the errors looked for.
    scenes.VisitAll(true, [&](const SceneObject& o) {
        for (const Component* c : o.GetComponents<Component>())
            if (c->IsActiveAndEnabled() != (c->Enabled() && o.ActiveInHierarchy()))
                differences += " a " + c->TypeName() + " of '" + o.Path() + "' holds itself " +
                               (c->IsActiveAndEnabled() ? "active" : "inactive") + ";";
        return true;
    });
    return differences;
}

// Searches from inside its hooks, where the object's flags or its siblings' destroyed marks are only
// partly updated, and notes any difference from the walk, and any component wrong about its activity.
class Checker final : public Right {
public:
    // Null until AddAny sets it, after AddComponent has returned. A hook that runs inside
    // AddComponent still does its searches, but Check drops what they find. The vector must
    // outlive the component.
    std::vector<std::string>* failures = nullptr;

    void OnEnable() override { Check("OnEnable"); }
    void OnDisable() override { Check("OnDisable"); }
    void OnDestroy() override { Check("OnDestroy"); }

private:
    // Reaches the manager through its own object, so the searches run on the scenes exactly as
    // they stand in the middle of the edit that called the hook.
    void Check(const char* hook) {
        const SceneManager& scenes = GetObject().Manager();
        if (const std::string d = Differences(scenes) + ActivityDifferences(scenes); !d.empty() && failures)
            failures->push_back(std::string("in ") + hook + ":" + d);
    }
};

// A fixed-seed random sequence of scene edits: objects made, re-parented across scenes, activated and
// deactivated, made persistent and destroyed (deferred and at once); components added (in build scopes
// too), disabled and destroyed; scenes created, staged, loaded and unloaded.
class RandomEdits {
public:
    // Keeps references to the manager and the failure list, so both must outlive this object. The
    // seed alone decides the sequence, which lets a failing seed and step be replayed.
    RandomEdits(SceneManager& scenes, std::uint32_t seed, std::vector<std::string>& failures)
        : _scenes(scenes), _random(seed), _failures(failures) {}

    // One edit; returns its name.
    const char* Step() {
        // Dead references go first, so that the picks made during this step do not land on an
        // object or component that an earlier step destroyed.
        Prune();
        // Objects and components are made more often than they go.
        using Edit = const char* (RandomEdits::*)();
        // The number is the edit's weight. The weights add up to 20, so MakeObject runs in about 4
        // steps of 20 and EndFrame in 1 of 20.
        static constexpr std::pair<std::size_t, Edit> Edits[] = {
            {4, &RandomEdits::MakeObject}, {4, &RandomEdits::AddComponents}, {2, &RandomEdits::Reparent},
            {2, &RandomEdits::Activate},   {1, &RandomEdits::Enable},        {1, &RandomEdits::DestroyLater},
            {1, &RandomEdits::DestroyNow}, {1, &RandomEdits::EndFrame},      {1, &RandomEdits::MakePersistent},
            {1, &RandomEdits::MakeScene},  {1, &RandomEdits::UnloadScene},   {1, &RandomEdits::LoadStaged}};
        std::size_t total = 0;
        for (const auto& [weight, edit] : Edits) total += weight;
        std::size_t pick = Pick(total), i = 0;
        // Walks the table, taking off each weight passed. A pick of 9 becomes 5 after MakeObject
        // and 1 after AddComponents, which is below Reparent's 2, so Reparent runs. As pick starts
        // below the total, the loop stops inside the table.
        for (; pick >= Edits[i].first; ++i) pick -= Edits[i].first;
        return (this->*Edits[i].second)();
    }

private:
    // The count must not be zero, since the remainder would be undefined; callers test for empty
    // lists first. A plain remainder gives the same picks with every standard library, which
    // std::uniform_int_distribution does not promise.
    std::size_t Pick(std::size_t count) { return _random() % count; }
    bool Coin() { return Pick(2) == 0; }

    void Prune() {
        std::erase_if(_objects, [](const Ref<SceneObject>& o) { return !o; });
        std::erase_if(_components, [](const Ref<Component>& c) { return !c; });
    }
    // Null when no object is left, so callers have to test the result.
    SceneObject* AnyObject() { return _objects.empty() ? nullptr : _objects[Pick(_objects.size())].Get(); }

    const char* MakeObject() {
        SceneObject* parent = Coin() ? AnyObject() : nullptr;
        // A child is created in its parent's own scene. Without a parent the object becomes a root
        // of a random scene, which may be a staged one that searches must not see yet.
        Scene* scene = parent ? &parent->GetScene() : AnyScene();
        SceneObject& made =
            scene->CreateObject("o" + std::to_string(_made++), parent ? &parent->GetTransform() : nullptr);
        _objects.emplace_back(made);
        return "MakeObject";
    }
    Scene* AnyScene() {
        // Makes a scene when both lists are empty, which also keeps the count passed to Pick above
        // zero.
        if (_loaded.empty() && _staged.empty()) _loaded.push_back(&_scenes.CreateScene("s" + std::to_string(_made++)));
        const std::size_t i = Pick(_loaded.size() + _staged.size());
        // One index runs over both lists: with 2 loaded and 3 staged scenes, a pick of 3 gives
        // _staged[1].
        return i < _loaded.size() ? _loaded[i] : _staged[i - _loaded.size()];
    }

    const char* AddComponents() {
        const bool batched = Coin();
        // The optional lets the scope be opened on a coin toss. It closes when this method
        // returns, so the comparison made after the step sees the batch finished, with its 1 to 3
        // components added.
        std::optional<SceneManager::BuildScope> scope;
        if (batched) scope.emplace(_scenes);
        for (std::size_t n = batched ? 1 + Pick(3) : 1; n > 0; --n)
            if (SceneObject* o = AnyObject()) _components.emplace_back(AddAny(*o));
        return batched ? "AddComponents in a build scope" : "AddComponent";
    }
    Component& AddAny(SceneObject& o) {
        switch (Pick(6)) {
            case 0:
                return o.AddComponent<Base>();
            case 1:
                return o.AddComponent<Left>();
            case 2:
                return o.AddComponent<Right>();
            case 3:
                return o.AddComponent<Other>();
            case 4:
                return o.AddComponent<TaggedLeft>();
            default: {
                auto& checker = o.AddComponent<Checker>();
                // Set after the component is added, so a hook that already ran during the add had
                // nowhere to report.
                checker.failures = &_failures;
                return checker;
            }
        }
    }

    const char* Reparent() {
        SceneObject* child = AnyObject();
        SceneObject* parent = Coin() ? AnyObject() : nullptr;
        // A parent that lies below the child is refused, since the move would close a loop in the
        // tree. A null parent passes and turns the child into a root.
        if (!child || (parent && parent->GetTransform().IsChildOf(child->GetTransform()))) return "no re-parent";
        child->GetTransform().SetParent(parent ? &parent->GetTransform() : nullptr, Coin());
        return "Reparent";
    }
    const char* Activate() {
        // Deactivations outnumber activations a little, so that inactive branches build up.
        if (SceneObject* o = AnyObject()) o->SetActive(Pick(5) < 2);
        return "SetActive";
    }
    const char* Enable() {
        if (!_components.empty()) _components[Pick(_components.size())]->SetEnabled(Coin());
        return "SetEnabled";
    }
    // Leaves the destroy pending until a later EndFrame, about 20 steps away on average, so many
    // other edits run while doomed objects and components are still found.
    const char* DestroyLater() {
        if (Coin()) {
            if (SceneObject* o = AnyObject()) _scenes.Destroy(*o);
            return "Destroy(object)";
        }
        if (!_components.empty()) _scenes.Destroy(*_components[Pick(_components.size())]);
        return "Destroy(component)";
    }
    const char* DestroyNow() {
        // Rarer than objects are made: most runs keep a few dozen objects.
        if (Coin())
            if (SceneObject* o = AnyObject()) _scenes.DestroyImmediate(*o);
        return "DestroyImmediate";
    }
    const char* EndFrame() {
        _scenes.EndOfFrame();
        return "EndOfFrame";
    }
    const char* MakePersistent() {
        if (SceneObject* o = AnyObject()) _scenes.MarkPersistent(*o);
        return "MarkPersistent";
    }
    const char* MakeScene() {
        if (Coin())
            _loaded.push_back(&_scenes.CreateScene("s" + std::to_string(_made++)));
        else
            _staged.push_back(&_scenes.CreateStagedScene("staged" + std::to_string(_made++)));
        return "CreateScene";
    }
    const char* UnloadScene() {
        // Goes ahead one time in three, so about one step in 60 unloads a scene and the others
        // have time to fill.
        if (_loaded.empty() || Pick(3) != 0) return "no unload";
        const std::size_t i = Pick(_loaded.size());
        _scenes.UnloadScene(*_loaded[i]);
        // The list holds plain pointers, so the unloaded scene must leave it before AnyScene can
        // pick it again. References to its objects are cleared by the next Prune.
        _loaded.erase(_loaded.begin() + static_cast<std::ptrdiff_t>(i));
        return "UnloadScene";
    }
    const char* LoadStaged() {
        if (_staged.empty() || Pick(3) != 0) return "no staged load";
        const std::size_t i = Pick(_staged.size());
        // Copied out before the erase, which shifts the later entries down over this slot.
        Scene* scene = _staged[i];
        _staged.erase(_staged.begin() + static_cast<std::ptrdiff_t>(i));
        _scenes.LoadStaged(*scene);
        // Loading a staged scene replaces all the loaded ones, so the list shrinks to this scene.
        // The other staged scenes stay staged.
        _loaded = {scene};
        return "LoadStaged";
    }

    SceneManager& _scenes;
    std::mt19937 _random;
    std::vector<std::string>& _failures;
    std::vector<Ref<SceneObject>> _objects;
    std::vector<Ref<Component>> _components;
    // Plain pointers, unlike the references above, so nothing clears them by itself; UnloadScene
    // and LoadStaged must keep both scene lists in step with the manager.
    std::vector<Scene*> _loaded;
    std::vector<Scene*> _staged;
    // Shared by objects and scenes, so no number is used twice in a run and a path in a failure
    // message points to one object.
    int _made = 0;
};

TEST(SceneSearchTest, SearchesAndActivityAnswerAsTheWalkThroughRandomEdits) {
    for (const std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 20270103u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::vector<std::string> failures;  // declared first: the checkers' destroy hooks write to it
        std::size_t mostFound = 0;
        {
            // The manager dies at the end of this inner block, before the failures are compared,
            // so whatever the checkers report during its teardown still counts.
            SceneManager scenes;
            RandomEdits edits(scenes, seed, failures);
            // Stops at the first failure, because later differences would mostly repeat it.
            for (int step = 0; step < 1500 && failures.empty(); ++step) {
                const char* edit = edits.Step();
                if (const std::string d = Differences(scenes) + ActivityDifferences(scenes); !d.empty())
                    failures.push_back("after step " + std::to_string(step) + ", " + edit + ":" + d);
                // Keeps the highest count rather than the last, since an unload near the end may
                // leave few components.
                mostFound = std::max(mostFound, scenes.FindAll<Base>(true).size());
            }
        }
        EXPECT_EQ(failures, std::vector<std::string>{});
        // The sequence did build something worth searching.
        EXPECT_GE(mostFound, 10u);
    }
}

TEST(SceneSearchTest, TheFirstOfManyIsFoundHoweverManyObjectsComeBeforeIt) {
    // FindFirst of a type with many components walks a few objects before it sorts them all (here 5,
    // for 40 components): the first is found whether that walk reaches it or not.
    for (const int plainObjects : {0, 3, 4, 200}) {
        SCOPED_TRACE(std::to_string(plainObjects) + " objects before");
        SceneManager scenes;
        Scene& scene = scenes.CreateScene("Test");
        // Other is not a Base, so these objects push the first match back without matching either
        // search.
        for (int i = 0; i < plainObjects; ++i) scene.CreateObject("Plain").AddComponent<Other>();
        SceneObject& holders = scene.CreateObject("Holders");
        std::vector<Left*> lefts;
        for (int i = 0; i < 40; ++i)
            lefts.push_back(&scene.CreateObject("Left", &holders.GetTransform()).AddComponent<Left>());

        // With 3 plain objects, Holders comes fourth and the first Left fifth, just within a walk
        // of 5. With 4 plain objects it comes sixth, just outside.
        EXPECT_EQ(scenes.FindFirst<Left>(), lefts[0]);
        EXPECT_EQ(scenes.FindFirst<Base>(), lefts[0]);
        lefts[0]->GetObject().SetActive(false);
        EXPECT_EQ(scenes.FindFirst<Left>(), lefts[1]);
        EXPECT_EQ(scenes.FindFirst<Left>(true), lefts[0]);
        // Deactivating the parent hides all 40 at once, though 39 of them are still active by
        // their own flag.
        holders.SetActive(false);
        EXPECT_EQ(scenes.FindFirst<Left>(), nullptr);
    }
}

class SearchFixture : public ::testing::Test {
protected:
    SceneManager manager;

    template <class T>
    std::vector<std::string> Found(bool includeInactive = false) const {
        // Gives one name per component, not per object: an object with two matching components is
        // listed twice.
        std::vector<std::string> names;
        for (T* t : manager.FindAll<T>(includeInactive)) names.push_back(t->GetObject().Name());
        return names;
    }
};

using Names = std::vector<std::string>;

TEST_F(SearchFixture, ScenesComeInLoadOrderThePersistentLastAndAStagedOneOnlyOnceLoaded) {
    Scene& first = manager.CreateScene("First");
    SceneObject& kept = first.CreateObject("Kept");
    kept.AddComponent<Left>();
    // Kept was created before InFirst, so its last place in the results below comes from being
    // persistent.
    manager.MarkPersistent(kept);
    first.CreateObject("InFirst").AddComponent<Left>();
    Scene& second = manager.CreateScene("Second");
    second.CreateObject("InSecond").AddComponent<Left>();
    Scene& staged = manager.CreateStagedScene("Staged");
    staged.CreateObject("InStaged").AddComponent<Left>();

    EXPECT_EQ(Found<Left>(), (Names{"InFirst", "InSecond", "Kept"}));
    EXPECT_EQ(manager.FindFirst<Left>()->GetObject().Name(), "InFirst");

    manager.LoadStaged(staged);
    EXPECT_EQ(Found<Left>(), (Names{"InStaged", "Kept"}));
}

TEST_F(SearchFixture, ABaseTypeFindsEachDerivedOneInItsObjectsComponentOrder) {
    Scene& scene = manager.CreateScene("Test");
    SceneObject& object = scene.CreateObject("Object");
    object.AddComponent<Other>();
    auto& right = object.AddComponent<Right>();
    auto& tagged = object.AddComponent<TaggedLeft>();
    auto& left = object.AddComponent<Left>();

    // Right is added before TaggedLeft and Left, and the result keeps that order instead of
    // grouping by type. Other, added first, is left out.
    EXPECT_EQ(manager.FindAll<Base>(), (std::vector<Base*>{&right, &tagged, &left}));
    EXPECT_EQ(manager.FindFirst<Base>(), &right);
    EXPECT_EQ(manager.FindAll<Left>(), (std::vector<Left*>{&tagged, &left}));
    EXPECT_EQ(manager.FindAll<Tagged>(), (std::vector<Tagged*>{&tagged}));
}

TEST_F(SearchFixture, ATypeSearchedForBeforeAnyOfItsDerivedTypesExistedFindsThemOnceMade) {
    Scene& scene = manager.CreateScene("Test");
    scene.CreateObject("Plain").AddComponent<Other>();
    // These searches run while no component matches. An answer remembered from them must not hide
    // the TaggedLeft made afterwards.
    EXPECT_EQ(manager.FindFirst<Base>(), nullptr);
    EXPECT_EQ(manager.FindFirst<Tagged>(), nullptr);

    auto& tagged = scene.CreateObject("Tagged").AddComponent<TaggedLeft>();
    EXPECT_EQ(manager.FindFirst<Base>(), &tagged);
    EXPECT_EQ(manager.FindFirst<Tagged>(), &tagged);
}

TEST_F(SearchFixture, ReparentedObjectsAreFoundAtTheirNewPlaceAmongTheirSiblings) {
    // A(a1, a2), B; then a1 moves under B and B under A, behind a2: A(a2, B(a1)).
    Scene& scene = manager.CreateScene("Test");
    SceneObject& a = scene.CreateObject("A");
    SceneObject& a1 = scene.CreateObject("a1", &a.GetTransform());
    SceneObject& a2 = scene.CreateObject("a2", &a.GetTransform());
    SceneObject& b = scene.CreateObject("B");
    // Components are added in the reverse of tree order, so a search that answered in order of
    // creation would give B first and fail.
    for (SceneObject* o : {&b, &a2, &a1, &a}) o->AddComponent<Right>();
    EXPECT_EQ(Found<Right>(), (Names{"A", "a1", "a2", "B"}));

    a1.GetTransform().SetParent(&b.GetTransform());
    b.GetTransform().SetParent(&a.GetTransform());
    EXPECT_EQ(Found<Right>(), (Names{"A", "a2", "B", "a1"}));
    // With no parent, a2 becomes a root behind A, which leaves A(B(a1)), a2.
    a2.GetTransform().SetParent(nullptr);
    EXPECT_EQ(Found<Right>(), (Names{"A", "B", "a1", "a2"}));
}

TEST_F(SearchFixture, DisabledComponentsAreFoundAndInactiveBranchesOnlyWhenAskedFor) {
    Scene& scene = manager.CreateScene("Test");
    SceneObject& root = scene.CreateObject("Root");
    SceneObject& hidden = scene.CreateObject("Hidden", &root.GetTransform());
    scene.CreateObject("Below", &hidden.GetTransform()).AddComponent<Left>();
    // A disabled component on an active object is still found by default; what hides a component
    // is its object's activity, not its own flag.
    root.AddComponent<Left>().SetEnabled(false);
    // Below is hidden through its parent, with its own flag untouched, so activating Hidden again
    // is enough to bring it back.
    hidden.SetActive(false);

    EXPECT_EQ(Found<Left>(), (Names{"Root"}));
    EXPECT_EQ(Found<Left>(true), (Names{"Root", "Below"}));
    hidden.SetActive(true);
    EXPECT_EQ(Found<Left>(), (Names{"Root", "Below"}));
}

TEST_F(SearchFixture, DestroyedObjectsAndComponentsAreFoundUntilTheEndOfTheFrame) {
    Scene& scene = manager.CreateScene("Test");
    SceneObject& doomed = scene.CreateObject("Doomed");
    doomed.AddComponent<Left>();
    SceneObject& kept = scene.CreateObject("Kept");
    auto& removed = kept.AddComponent<Left>();
    auto& staying = kept.AddComponent<Left>();
    manager.Destroy(doomed);
    manager.Destroy(removed);
    EXPECT_EQ(Found<Left>(), (Names{"Doomed", "Kept", "Kept"}));

    manager.EndOfFrame();
    // Compares pointers, because both components sit on Kept and a name could not tell which of
    // them survived.
    EXPECT_EQ(manager.FindAll<Left>(), (std::vector<Left*>{&staying}));
}

}  // namespace
}  // namespace engine
