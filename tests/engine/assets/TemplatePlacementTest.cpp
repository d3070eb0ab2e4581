/*
 * Checks how the scene loader turns template files into objects, both as copies built from a
 * loaded Prefab and as objects of a scene file that carry a "template" member. For each test the
 * fixture writes a table of JSON templates into a temporary folder and registers the component
 * types; the test then loads a template or writes a scene file and inspects the live scene.
 * Results are compared as JSON snapshots, as pointers between objects, and as the hook lines the
 * components leave in Journal(). Journal(), Cargo::made and Counted::live are shared beyond one
 * fixture, so exact counts rely on earlier builds having been released. Expected values come
 * straight from the template table: a changed number there has to be followed into the tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Errors.hpp"
#include "tests/engine/assets/AssetTestTypes.hpp"

namespace engine::assets {
namespace {

/// A rope to another object of the file. Its type has a codec but no FieldCopy, so each copy of a
/// template reads it from the file again, against the copy's own objects.
struct Tether {
    Ref<SceneObject> to;
    float slack = 0.0f;
};

}  // namespace

// Stands outside the unnamed namespace because a specialization must be declared in a namespace
// that encloses the primary template. It also has to come before the first use of the codec for
// this type, which is why Cargo and the tests follow it.
template <>
struct FieldCodec<Tether> {
    // The reference is resolved through the context, so the same {"ref": 2} can name a different
    // object for each copy being built.
    static void Read(const nlohmann::json& value, Tether& out, ReadContext& context) {
        ExpectMembers(value, {"to", "slack"}, context);
        ReadMember(value, "to", out.to, context);
        ReadMember(value, "slack", out.slack, context);
    }
    // Hands each member to the codec of its own type, so the reference is written by the rules of
    // the context (an id or a path) and the result has the same two members that Read takes.
    static nlohmann::json Write(const Tether& value, const WriteContext& context) {
        return {{"to", FieldCodec<Ref<SceneObject>>::Write(value.to, context)},
                {"slack", FieldCodec<float>::Write(value.slack, context)}};
    }
};

namespace {

using namespace testing;
using nlohmann::json;
using Lines = std::vector<std::string>;

// The tests of the read-again path rely on this.
static_assert(!HasFieldCopy<Tether> && !HasFieldCopy<std::vector<Tether>>);

/// Lists its live instances in the order they were made, so a test can reach the component of a
/// template's kept build: the one made while the template loads.
class Cargo final : public Component {
public:
    // Holds plain pointers that own nothing. The list is shared by the tests of the process and
    // shrinks only when instances are destroyed, so a test that expects a certain size counts on
    // earlier builds being gone.
    static inline std::vector<Cargo*> made;
    Cargo() { made.push_back(this); }
    // Takes this instance out by address, wherever it stands; the rest keep their order, so
    // front() stays the oldest live instance.
    ~Cargo() override { std::erase(made, this); }

    // These initial values are what a copy must show for fields its file leaves out. "Crate" for
    // the label is such a default, not the name of the Templates/Crate object, although the two
    // read alike.
    float mass = 1.0f;
    std::string label = "Crate";
    std::vector<int> codes;
    Ref<SceneObject> holder;
    Tether tether;
    std::vector<Tether> spares;

    // The names given here are the keys the template files use under a Cargo entry, and the ones
    // WriteComponent's output is compared by, so renaming one means changing the JSON in this
    // document as well.
    static void Describe(TypeDescriptor<Cargo>& d) {
        d.Field("Mass", &Cargo::mass)
            .Field("Label", &Cargo::label)
            .Field("Codes", &Cargo::codes)
            .Field("Holder", &Cargo::holder)
            .Field("Tether", &Cargo::tether)
            .Field("Spares", &Cargo::spares);
    }
};

// The templates every test finds in its assets folder (the "objects" of each file).
const std::pair<const char*, const char*> Templates[] = {
    {"Templates/Shell", R"({"id": 1, "name": "Shell", "components": [{"type": "Gun", "Power": 2}]})"},
    // Two Heroes on the root: a placement's Hero entry goes over the first one only.
    {"Templates/Turret", R"(
        {"id": 1, "name": "Turret", "tag": "Tower", "layer": 4,
         "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
         "components": [
           {"type": "Counted"},
           {"type": "Hero", "SpeedMove": 40, "Lives": 3, "Title": "Gunner", "GunRef": {"ref": 2}, "Muzzle": {"ref": 2}},
           {"type": "Hero", "Title": "Spare"},
           {"type": "Probe", "Label": "Turret"},
           {"type": "Cargo"}],
         "children": [{"id": 2, "name": "Barrel", "transform": {"position": [0, 0, 0.5]},
                       "components": [{"type": "Gun", "Power": 9}]}]})"},
    {"Templates/Dormant",
     R"({"id": 1, "name": "Dormant", "active": false, "components": [{"type": "Probe", "Label": "Dormant"}]})"},
    // Places a Turret, with references both ways between the placed copy and the Battery's own objects.
    {"Templates/Battery", R"(
        {"id": 1, "name": "Battery", "components": [{"type": "Hero", "Target": {"ref": 3}, "Muzzle": {"ref": 3}}],
         "children": [
           {"id": 2, "name": "Post", "components": [{"type": "Gun", "Power": 5}, {"type": "Probe", "Label": "Post"}]},
           {"id": 3, "template": "Templates/Turret", "name": "Mounted", "transform": {"position": [0, 1, 0]},
            "components": [{"type": "Hero", "Lives": 8, "Target": {"ref": 2}, "GunRef": {"ref": 2}},
                           {"type": "Probe", "Label": "Mounted", "Peer": {"ref": 2}},
                           {"type": "Cargo", "Tether": {"to": {"ref": 2}, "slack": 3}}]}]})"},
    // A field of every kind, references to each level of the tree, a null one, and a component
    // reference to an object with two Guns (the first is meant).
    {"Templates/Arsenal", R"(
        {"id": 1, "name": "Arsenal", "tag": "Armory", "layer": 5,
         "transform": {"position": [4, 0, -2], "rotation": [0, 30, 0], "scale": [1, 2, 1]},
         "components": [
           {"type": "Hero", "SpeedMove": 12.5, "Lives": 4, "Title": "Keeper", "Alive": false, "Aim": [0.25, -2],
            "Colour": [0.1, 0.2, 0.3, 0.4], "Facing": [0, 30, 0], "Bomb": "Templates/Shell", "GunRef": {"ref": 2},
            "Target": {"ref": 3}, "Muzzle": {"ref": 3}, "Waypoints": [[1, 2, 3], [4, 5, 6]], "Mode": "Orbit"},
           {"type": "Cargo", "Mass": 5, "Codes": [3, 1], "Holder": {"ref": 2},
            "Tether": {"to": {"ref": 3}, "slack": 0.5},
            "Spares": [{"to": {"ref": 1}, "slack": 1}, {"to": null, "slack": 2}]}],
         "children": [
           {"id": 2, "name": "Rack",
            "components": [{"type": "Gun", "Power": 3}, {"type": "Gun", "Power": 4}, {"type": "Hero", "Target": {"ref": 1}}],
            "children": [{"id": 3, "name": "Tip", "active": false,
                          "components": [{"type": "Hero", "Lives": 2, "GunRef": {"ref": 2}, "Target": null}]}]}]})"},
    {"Templates/Crate", R"(
        {"id": 1, "name": "Crate", "components": [{"type": "Cargo", "Mass": 5, "Tether": {"to": {"ref": 2}, "slack": 0.5}}],
         "children": [{"id": 2, "name": "Lid"}]})"},
    // Refused ones.
    {"Templates/Loop", R"({"id": 1, "template": "Templates/Loop"})"},
    {"Templates/LoopA", R"({"id": 1, "name": "A", "children": [{"id": 2, "template": "Templates/LoopB"}]})"},
    {"Templates/LoopB", R"({"id": 1, "template": "Templates/LoopA"})"},
    {"Templates/Mixed", R"({"id": 1, "template": "Templates/MixedBack"})"},
    {"Templates/MixedBack",
     R"({"id": 1, "name": "Back", "components": [{"type": "Hero", "Bomb": "Templates/Mixed"}]})"},
    {"Templates/Broken", R"({"id": 1, "name": "Broken", "components": [{"type": "Hero", "Lives": "many"}]})"},
    {"Templates/Pair", R"({"id": 1, "name": "One"}, {"id": 2, "name": "Two"})"},
    {"Templates/BadPlacer", R"(
        {"id": 1, "name": "Placer",
         "children": [{"id": 2, "template": "Templates/Turret", "components": [{"type": "Gun", "Power": 1}]}]})"},
};

/// An assets folder of the templates above, a loader over it and a live scene.
class TemplateFilesTest : public ::testing::Test {
protected:
    // When this body runs, the loader member has already been constructed over a registry that is
    // still empty. The types are therefore registered here, before a test can load its first file.
    TemplateFilesTest() {
        Log::SetConsoleEnabled(false);
        // The journal outlives a single fixture, so lines left by an earlier test must go before
        // hooks are compared line by line.
        Journal().clear();
        RegisterTestTypes(registry);
        registry.RegisterComponent<Cargo>("Cargo");
        // Writing a file does not load it. The templates meant to be refused can therefore lie in
        // the folder of each test and matter only where a test names them, directly or through
        // another file.
        for (const auto& [key, objects] : Templates) WriteFile(key, objects);
    }

    /// Writes <key>.json, a file of the objects given.
    void WriteFile(const std::string& key, const std::string& objects) const {
        // The text is placed between the brackets of the "objects" array as it stands, so several
        // roots are given as objects separated by commas. Templates/Pair uses this: its text
        // `{...}, {...}` becomes a file with two root objects.
        folder.Write(key + ".json", R"({"format": 1, "objects": [)" + objects + "]}");
    }
    // Gives the full path in the form the loader's messages are expected to start with, extension
    // included.
    std::string FileOf(const std::string& key) const { return (folder.Path() / (key + ".json")).string(); }

    /// Writes the scene file and builds it into the live scene; returns its roots.
    std::vector<SceneObject*> BuildScene(const std::string& objects) {
        // The key is fixed, so a second call in one test would write over the same file. Each test
        // that uses this helper calls it once.
        WriteFile("Scenes/Placing", objects);
        return loader.BuildInto("Scenes/Placing", scene);
    }

    // The order of these members matters. The loader's initializer uses the folder and the
    // registry, so both are declared before it; destruction runs the other way, so the manager and
    // its scenes go first, then the loader, then the registry and the folder. GoogleTest makes a
    // new fixture for each test, which gives each one its own folder and loader.
    TempFolder folder;
    ComponentRegistry registry;
    SceneLoader loader{AssetPaths(folder.Path()), registry};
    SceneManager manager;
    // A reference to a scene that belongs to the manager, so it must not be used once the manager
    // is gone.
    Scene& scene = manager.CreateScene("Live");
};

// Measures the length of the difference, not each axis alone: being off by 0.0001 on two axes is a
// distance of about 0.00014 and fails. Euler angles go through it too, where the margin absorbs
// the rounding of a trip through a quaternion.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.0f, 1e-4f) << actual.x << ", " << actual.y << ", " << actual.z;
}

// Children count from 0 in file order. There is no range check here, so callers either assert
// ChildCount() first or rely on the known shape of a template. A const parent still gives a child
// that can be changed.
SceneObject& ChildOf(const SceneObject& object, int index) {
    return object.GetTransform().GetChild(index).GetObject();
}

// Builds the JSON from the top down, calling itself for each child. The ids must already cover the
// whole tree, because a component near the root may refer to an object further down.
json WriteTree(const ComponentRegistry& registry, const SceneObject& object, const WriteContext& ids) {
    const Transform& transform = object.GetTransform();
    // The local pose is taken so that the result does not depend on where the root hangs. The
    // rotation is written as the four quaternion numbers, which avoids comparing Euler angles that
    // can differ for the same rotation.
    const glm::vec3 position = transform.LocalPosition(), scale = transform.LocalScale();
    const glm::quat rotation = transform.LocalRotation();
    // The last two members start as explicit arrays, so an object without children is written with
    // [] and not null. Components and children are then appended in their own order, which makes a
    // change of order show up as a difference.
    json written = {{"name", object.Name()},
                    {"tag", object.Tag()},
                    {"layer", object.Layer()},
                    {"active", object.ActiveSelf()},
                    {"position", {position.x, position.y, position.z}},
                    {"rotation", {rotation.w, rotation.x, rotation.y, rotation.z}},
                    {"scale", {scale.x, scale.y, scale.z}},
                    {"components", json::array()},
                    {"children", json::array()}};
    // The transform is itself among the components. It is left out by address because its pose is
    // already written above.
    for (const auto& component : object.Components())
        if (component.get() != &transform) written["components"].push_back(registry.WriteComponent(*component, ids));
    for (int i = 0; i < transform.ChildCount(); ++i)
        written["children"].push_back(WriteTree(registry, ChildOf(object, i), ids));
    return written;
}

/// All a build gave the tree under `root`, as JSON: each object's settings and local pose, and each
/// component's fields as a scene file holds them. The tree's objects are numbered in hierarchy order,
/// so two builds of one file write alike, and a reference out of the tree is written as a path.
json Snapshot(const ComponentRegistry& registry, const SceneObject& root) {
    // Numbering is finished before anything is written. For Templates/Arsenal the walk gives
    // Arsenal 1, Rack 2 and Tip 3, so the root's reference to Tip can be written as an id although
    // Tip is reached last.
    WriteContext ids;
    int next = 1;
    root.VisitHierarchy(true, [&](const SceneObject& object) {
        ids.SetId(object, next++);
        return true;
    });
    return WriteTree(registry, root, ids);
}

// Copies of a template.

TEST_F(TemplateFilesTest, EachCopyHoldsWhatAReadOfTheFileGives) {
    const std::shared_ptr<const Prefab> arsenal = loader.LoadPrefab("Templates/Arsenal");
    // The same file built as a scene is read field by field: what every copy must equal.
    Scene& readScene = manager.CreateScene("Read");
    // Built into a scene of its own to keep it apart from the copies. The snapshot is plain JSON
    // without pointers into that scene, so it stays valid as the yardstick for both copies below.
    const json read = Snapshot(registry, *loader.BuildInto("Templates/Arsenal", readScene).front());

    SceneObject& first = arsenal->Build(scene, nullptr);
    EXPECT_EQ(Snapshot(registry, first), read);
    // Whatever becomes of a copy, the next one is made afresh.
    Hero& firstHero = *first.GetComponent<Hero>();
    // The edits reach a plain number, vectors, references, a field without a FieldCopy and a
    // child's name. If a copy shared any of these with the kept build, the second snapshot would
    // no longer equal the one read from the file.
    firstHero.speedMove = 0.0f;
    firstHero.waypoints.clear();
    firstHero.target = nullptr;
    Cargo& firstCargo = *first.GetComponent<Cargo>();
    firstCargo.codes.push_back(7);
    firstCargo.tether.to = &first;
    firstCargo.spares.clear();
    ChildOf(first, 0).SetName("Renamed");

    SceneObject& second = arsenal->Build(scene, nullptr);
    EXPECT_EQ(Snapshot(registry, second), read);

    // The references by hand: into this copy, the first Gun of the Rack.
    SceneObject& rack = ChildOf(second, 0);
    SceneObject& tip = ChildOf(rack, 0);
    const Hero& hero = *second.GetComponent<Hero>();
    // Rack carries two Guns, with Power 3 and Power 4. The pointer and the value on the next line
    // together show that the first one was taken and that it belongs to this copy, not to the
    // first copy or the kept build.
    EXPECT_EQ(hero.gun.Get(), rack.GetComponent<Gun>());
    EXPECT_EQ(hero.gun->power, 3.0f);
    EXPECT_EQ(hero.target.Get(), &tip);
    EXPECT_EQ(hero.muzzle.Get(), &tip.GetTransform());
    // A template field is expected to hold the very template the loader gives for that key, so
    // copies share Shell and repeated loads must return the same one.
    EXPECT_EQ(hero.bomb, loader.LoadPrefab("Templates/Shell"));
    // References also run upwards: Rack's Hero points to the root and Tip's Hero to a Gun on its
    // parent. The root of the copy must therefore exist as a target before its children's fields
    // are settled.
    EXPECT_EQ(rack.GetComponent<Hero>()->target.Get(), &second);
    EXPECT_EQ(tip.GetComponent<Hero>()->gun.Get(), rack.GetComponent<Gun>());
    EXPECT_EQ(tip.GetComponent<Hero>()->target.Get(), nullptr);
    const Cargo& cargo = *second.GetComponent<Cargo>();
    EXPECT_EQ(cargo.holder.Get(), &rack);
    EXPECT_EQ(cargo.tether.to.Get(), &tip) << "a field without a FieldCopy is read against the copy's objects";
    // Stops the test here when the size is wrong, since the lines below index into the vector.
    ASSERT_EQ(cargo.spares.size(), 2u);
    EXPECT_EQ(cargo.spares[0].to.Get(), &second);
    EXPECT_EQ(cargo.spares[1].to.Get(), nullptr);
    EXPECT_EQ(cargo.spares[1].slack, 2.0f);
}

// The kept build is changed here only to show which fields copies take from it.
TEST_F(TemplateFilesTest, FieldsTheFileDoesNotNameKeepTheirDefaultsWhateverTheKeptBuildHolds) {
    const std::shared_ptr<const Prefab> crate = loader.LoadPrefab("Templates/Crate");
    // Loading alone makes one Cargo, the one in the kept build. The test stops if the count
    // differs, because front() would then be missing or belong to something else.
    ASSERT_EQ(Cargo::made.size(), 1u);
    Cargo& kept = *Cargo::made.front();
    // The four fields changed here are the ones Templates/Crate does not name. Its file gives Mass
    // and Tether only, so a copy that took Label, Codes, Holder or Spares from the kept build
    // would show these values.
    kept.label = "Tampered";
    kept.codes = {9};
    kept.holder = &kept.GetObject();
    kept.spares = {Tether{&kept.GetObject(), 1.0f}};

    SceneObject& copy = crate->Build(scene, nullptr);
    const Cargo& cargo = *copy.GetComponent<Cargo>();
    // Makes sure the checks below look at the new instance and not at the one that was just
    // changed.
    EXPECT_NE(&cargo, &kept);
    // Mass and Tether are named by the file, so they must arrive: 5 in place of the default 1, and
    // a reference to this copy's own Lid in place of the kept build's.
    EXPECT_EQ(cargo.mass, 5.0f);
    EXPECT_EQ(cargo.tether.to.Get(), &ChildOf(copy, 0));
    EXPECT_EQ(cargo.tether.slack, 0.5f);
    EXPECT_EQ(cargo.label, "Crate");
    EXPECT_TRUE(cargo.codes.empty());
    EXPECT_EQ(cargo.holder.Get(), nullptr);
    EXPECT_TRUE(cargo.spares.empty());
}

// Placements: an object with a "template" member.

/// The settings of a placed object's root.
struct RootState {
    // These values repeat the root of Templates/Turret and have to be kept equal to it. Its file
    // has no "active" member, so the expected state is the default, true.
    std::string name = "Turret";
    std::string tag = "Tower";
    int layer = 4;
    bool active = true;
    glm::vec3 position{1, 2, 3};
    glm::vec3 rotation{0, 90, 0};
    glm::vec3 scale{2, 2, 2};
};

struct GivenMembers {
    const char* name;
    // Spliced in right after the template key, so text that is not empty must begin with a comma.
    // The Name row, for example, gives {"id": 1, "template": "Templates/Turret", "name":
    // "Turret2"}.
    std::string members;                     // after {"id": 1, "template": "Templates/Turret"
    // Null when the row is expected to change nothing, as in None, Active and EmptyTransform.
    std::function<void(RootState&)> change;  // from the template root's state
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the row
// type. Failures then show the row's name in place of its raw bytes.
void PrintTo(const GivenMembers& row, std::ostream* out) {
    *out << row.name;
}

class GivenMembersOfAPlacement : public TemplateFilesTest, public ::testing::WithParamInterface<GivenMembers> {};

// Each member given overrides the template root's; every other keeps the root's, also where the value
// given is the default of a member left out of a plain object.
TEST_P(GivenMembersOfAPlacement, OverrideTheTemplateRootsAndNothingElse) {
    const GivenMembers& row = GetParam();
    const std::vector<SceneObject*> roots =
        BuildScene(R"({"id": 1, "template": "Templates/Turret")" + row.members + "}");
    ASSERT_EQ(roots.size(), 1u);
    RootState expected;
    // A row without a change leaves an empty std::function, and calling one would throw
    // std::bad_function_call.
    if (row.change) row.change(expected);

    const SceneObject& placed = *roots.front();
    EXPECT_EQ(placed.Name(), expected.name);
    EXPECT_EQ(placed.Tag(), expected.tag);
    EXPECT_EQ(placed.Layer(), expected.layer);
    EXPECT_EQ(placed.ActiveSelf(), expected.active);
    ExpectNear(placed.GetTransform().LocalPosition(), expected.position);
    ExpectNear(placed.GetTransform().LocalEulerAngles(), expected.rotation);
    ExpectNear(placed.GetTransform().LocalScale(), expected.scale);
    // Whatever the row gives for the root's settings, the template's component values and its one
    // child must still come through.
    EXPECT_EQ(placed.GetComponent<Hero>()->speedMove, 40.0f);
    ASSERT_EQ(placed.GetTransform().ChildCount(), 1);
    EXPECT_EQ(ChildOf(placed, 0).Name(), "Barrel");
}

// The last argument makes the row's name the suffix of the test name, so names must be unique and
// consist of letters and digits. Rows such as LayerZero and ScaleOne give a plain object's default
// on purpose: a loader that compared with defaults instead of looking for the member would keep
// the template's 4 and (2, 2, 2).
INSTANTIATE_TEST_SUITE_P(
    Table, GivenMembersOfAPlacement,
    ::testing::Values(GivenMembers{"None", "", nullptr},
                      GivenMembers{"Name", R"(, "name": "Turret2")", [](RootState& s) { s.name = "Turret2"; }},
                      GivenMembers{"Tag", R"(, "tag": "Enemy")", [](RootState& s) { s.tag = "Enemy"; }},
                      GivenMembers{"TagUntagged", R"(, "tag": "Untagged")", [](RootState& s) { s.tag = "Untagged"; }},
                      GivenMembers{"Layer", R"(, "layer": 9)", [](RootState& s) { s.layer = 9; }},
                      GivenMembers{"LayerZero", R"(, "layer": 0)", [](RootState& s) { s.layer = 0; }},
                      GivenMembers{"Inactive", R"(, "active": false)", [](RootState& s) { s.active = false; }},
                      GivenMembers{"Active", R"(, "active": true)", nullptr},
                      GivenMembers{"Position", R"(, "transform": {"position": [7, 8, 9]})",
                                   [](RootState& s) {
                                       // Only the position changes in the expected state, so the
                                       // row also proves that a transform with one member keeps
                                       // the root's rotation (0, 90, 0) and scale (2, 2, 2).
                                       s.position = {7, 8, 9};
                                   }},
                      GivenMembers{"PositionZero", R"(, "transform": {"position": [0, 0, 0]})",
                                   [](RootState& s) {
                                       s.position = {0, 0, 0};
                                   }},
                      GivenMembers{"Rotation", R"(, "transform": {"rotation": [0, 0, 45]})",
                                   [](RootState& s) {
                                       s.rotation = {0, 0, 45};
                                   }},
                      GivenMembers{"RotationNone", R"(, "transform": {"rotation": [0, 0, 0]})",
                                   [](RootState& s) {
                                       s.rotation = {0, 0, 0};
                                   }},
                      GivenMembers{"ScaleOne", R"(, "transform": {"scale": [1, 1, 1]})",
                                   [](RootState& s) {
                                       s.scale = {1, 1, 1};
                                   }},
                      GivenMembers{"PositionAndScale", R"(, "transform": {"position": [7, 8, 9], "scale": [3, 3, 3]})",
                                   [](RootState& s) {
                                       s.position = {7, 8, 9};
                                       s.scale = {3, 3, 3};
                                   }},
                      GivenMembers{"EmptyTransform", R"(, "transform": {})", nullptr}),
    [](const ::testing::TestParamInfo<GivenMembers>& info) { return std::string(info.param.name); });

TEST_F(TemplateFilesTest, PlacedComponentsReadTheirFieldsOverTheTemplatesAndReferToThePlacingFile) {
    const std::vector<SceneObject*> roots = BuildScene(R"(
        {"id": 1, "template": "Templates/Turret",
         "components": [{"type": "Hero", "Lives": 7, "Target": {"ref": 5}, "GunRef": {"ref": 4}},
                        {"type": "Probe", "Peer": {"ref": 5}},
                        {"type": "Cargo", "Tether": {"to": {"ref": 1}, "slack": 2}}]},
        {"id": 2, "template": "Templates/Turret"},
        {"id": 4, "name": "Depot", "components": [{"type": "Gun", "Power": 1}]},
        {"id": 5, "name": "Watcher",
         "components": [{"type": "Probe", "Label": "Watcher"}, {"type": "Hero", "Target": {"ref": 1}, "Muzzle": {"ref": 1}}]})");
    ASSERT_EQ(roots.size(), 4u);
    const SceneObject& placed = *roots[0];
    const SceneObject& depot = *roots[2];
    const SceneObject& watcher = *roots[3];
    // Six is the transform plus the Turret's five components: Counted, two Heroes, Probe and
    // Cargo. The three entries of the placement must not raise it.
    ASSERT_EQ(placed.Components().size(), 6u) << "the entries go over the root's components, adding none";

    const std::vector<Hero*> heroes = placed.GetComponents<Hero>();
    ASSERT_EQ(heroes.size(), 2u);
    EXPECT_EQ(heroes[0]->lives, 7);
    EXPECT_EQ(heroes[0]->speedMove, 40.0f) << "a field the entry leaves out keeps the template's value";
    EXPECT_EQ(heroes[0]->title, "Gunner");
    EXPECT_EQ(heroes[0]->target.Get(), &watcher) << "a reference may name an object later in the placing file";
    EXPECT_EQ(heroes[0]->gun.Get(), depot.GetComponent<Gun>());
    // The entry does not name Muzzle, so the template's own {"ref": 2} holds. In the Turret's file
    // id 2 is the Barrel, while in this scene file id 2 is the second placement; ids are resolved
    // in the file that wrote them.
    EXPECT_EQ(heroes[0]->muzzle.Get(), &ChildOf(placed, 0).GetTransform());
    EXPECT_EQ(heroes[1]->title, "Spare") << "only the first Hero of the root takes the entry";
    // The second Hero gives no Lives in the template, so it shows the component's default of 1,
    // not the entry's 7 or the first Hero's 3.
    EXPECT_EQ(heroes[1]->lives, 1);
    EXPECT_EQ(placed.GetComponent<Probe>()->label, "Turret");
    EXPECT_EQ(placed.GetComponent<Probe>()->peer.Get(), watcher.GetComponent<Probe>());
    EXPECT_EQ(placed.GetComponent<Cargo>()->tether.to.Get(), &placed) << "the placement's id names the copy's root";
    EXPECT_EQ(watcher.GetComponent<Hero>()->target.Get(), &placed);
    // A reference to the id of a placement also works for a component field: it finds the
    // component on the copy's root.
    EXPECT_EQ(watcher.GetComponent<Hero>()->muzzle.Get(), &placed.GetTransform());

    // The other placement of the same template is untouched by the first one's entries.
    const SceneObject& plain = *roots[1];
    const Hero& plainHero = *plain.GetComponent<Hero>();
    EXPECT_EQ(plainHero.lives, 3);
    EXPECT_EQ(plainHero.target.Get(), nullptr);
    EXPECT_EQ(plainHero.gun.Get(), ChildOf(plain, 0).GetComponent<Gun>());
    EXPECT_EQ(plainHero.muzzle.Get(), &ChildOf(plain, 0).GetTransform());
    EXPECT_EQ(plain.GetComponent<Probe>()->peer.Get(), nullptr);
}

TEST_F(TemplateFilesTest, APlacementMayBeASceneRootOrAChildInFileOrder) {
    const std::vector<SceneObject*> roots = BuildScene(R"(
        {"id": 1, "name": "Bastion", "transform": {"position": [100, 0, 0]},
         "children": [{"id": 2, "template": "Templates/Turret", "name": "Left"}, {"id": 3, "name": "Flag"}]},
        {"id": 4, "template": "Templates/Turret", "name": "Loose"},
        {"id": 5, "name": "Last"})");
    ASSERT_EQ(roots.size(), 3u);
    // The placed root must stand between the plain ones as in the file, and not be moved behind
    // them because it was built by another path.
    EXPECT_EQ(scene.Roots(), roots);
    EXPECT_EQ(roots[0]->Name(), "Bastion");
    EXPECT_EQ(roots[1]->Name(), "Loose");
    EXPECT_EQ(roots[2]->Name(), "Last");
    // The seven are Bastion, Left with its Barrel, Flag, Loose with its Barrel, and Last.
    EXPECT_EQ(scene.ObjectCount(), 7u);

    const SceneObject& bastion = *roots[0];
    ASSERT_EQ(bastion.GetTransform().ChildCount(), 2);
    const SceneObject& left = ChildOf(bastion, 0);
    EXPECT_EQ(left.Name(), "Left");
    EXPECT_EQ(ChildOf(bastion, 1).Name(), "Flag");
    ExpectNear(left.GetTransform().LocalPosition(), {1, 2, 3});
    // The template root's position counts as local to the new parent. Bastion stands at x = 100
    // without rotation or scale, so Left ends at 100 + 1 = 101.
    ExpectNear(left.GetTransform().Position(), {101, 2, 3});
    EXPECT_NE(manager.FindByPath("Bastion/Left/Barrel"), nullptr);
    EXPECT_NE(manager.FindByPath("Loose/Barrel"), nullptr);
    ExpectNear(roots[1]->GetTransform().Position(), {1, 2, 3});
}

TEST_F(TemplateFilesTest, ATemplateMayPlaceAnotherAndEachCopyHoldsItsOwn) {
    const std::shared_ptr<const Prefab> battery = loader.LoadPrefab("Templates/Battery");
    const std::vector<SceneObject*> roots = BuildScene(R"(
        {"id": 1, "template": "Templates/Battery", "name": "East", "components": [{"type": "Hero", "Lives": 2}]})");
    ASSERT_EQ(roots.size(), 1u);
    // West is built straight from the template after the scene file has placed East. Its Hero
    // still has 1 life, which shows that East's "Lives": 2 stayed with that placement.
    SceneObject& west = battery->Build(scene, nullptr);
    SceneObject& east = *roots.front();
    EXPECT_EQ(west.Name(), "Battery");
    EXPECT_EQ(east.Name(), "East");
    EXPECT_EQ(east.GetComponent<Hero>()->lives, 2);
    EXPECT_EQ(west.GetComponent<Hero>()->lives, 1);

    for (const SceneObject* copy : {&west, &east}) {
        SCOPED_TRACE(copy->Name());
        ASSERT_EQ(copy->GetTransform().ChildCount(), 2);
        const SceneObject& post = ChildOf(*copy, 0);
        const SceneObject& mounted = ChildOf(*copy, 1);
        EXPECT_EQ(mounted.Name(), "Mounted");
        ExpectNear(mounted.GetTransform().LocalPosition(), {0, 1, 0});
        // Mounted gives only a position, so its rotation is still the one from the Turret's root.
        ExpectNear(mounted.GetTransform().LocalEulerAngles(), {0, 90, 0});
        ASSERT_EQ(mounted.GetTransform().ChildCount(), 1);
        const SceneObject& barrel = ChildOf(mounted, 0);

        const Hero& hero = *mounted.GetComponent<Hero>();
        // The value passes through two files: the Turret says 3 and the Battery's entry puts 8
        // over it. SpeedMove is not in that entry, so the Turret's 40 remains.
        EXPECT_EQ(hero.lives, 8);
        EXPECT_EQ(hero.speedMove, 40.0f);
        EXPECT_EQ(hero.target.Get(), &post);
        // Post and Barrel both have id 2, each in its own file, and both carry a Gun. The
        // Battery's entry names Post's, while Muzzle, which it leaves out, still points to the
        // Barrel.
        EXPECT_EQ(hero.gun.Get(), post.GetComponent<Gun>());
        EXPECT_EQ(hero.muzzle.Get(), &barrel.GetTransform()) << "the placed copy's own references stay inside it";
        EXPECT_EQ(mounted.GetComponents<Hero>()[1]->title, "Spare");
        EXPECT_EQ(mounted.GetComponent<Probe>()->peer.Get(), post.GetComponent<Probe>());
        EXPECT_EQ(mounted.GetComponent<Cargo>()->tether.to.Get(), &post);
        EXPECT_EQ(mounted.GetComponent<Cargo>()->tether.slack, 3.0f);
        // East's entry gives only Lives, so its Hero keeps the Battery's own references, and these
        // must lead to the Mounted object of the same copy.
        EXPECT_EQ(copy->GetComponent<Hero>()->target.Get(), &mounted);
        EXPECT_EQ(copy->GetComponent<Hero>()->muzzle.Get(), &mounted.GetTransform());
    }
    // Each copy has four objects, Battery, Post, Mounted and Barrel, and there are two copies. The
    // kept build of the template must not count in the scene.
    EXPECT_EQ(scene.ObjectCount(), 8u);
}

// Hooks of placed copies.

TEST_F(TemplateFilesTest, APlacedCopyWakesWithTheWholeScene) {
    const std::vector<SceneObject*> roots = BuildScene(R"(
        {"id": 1, "template": "Templates/Turret", "components": [{"type": "Probe", "Label": "Placed", "Peer": {"ref": 3}}]},
        {"id": 2, "template": "Templates/Turret", "active": false, "components": [{"type": "Probe", "Label": "Asleep"}]},
        {"id": 3, "name": "Late", "components": [{"type": "Probe", "Label": "Late", "Peer": {"ref": 1}}]},
        {"id": 4, "template": "Templates/Dormant", "active": true})");
    ASSERT_EQ(roots.size(), 4u);
    // The six objects are two Turrets with a Barrel each, Late and Dormant. The first Awake
    // already reports six and can name Late as its peer, so hooks start after the whole file is
    // built and its references are set. Asleep is absent because its placement is inactive;
    // Dormant wakes because the placement's "active": true goes over its file's false.
    EXPECT_EQ(Journal(),
              (Lines{"Placed.Awake peer=Late objects=6", "Placed.OnEnable", "Late.Awake peer=Placed objects=6",
                     "Late.OnEnable", "Dormant.Awake peer=- objects=6", "Dormant.OnEnable"}));

    // The inactive placement was kept whole, unwoken.
    Journal().clear();
    // Activating the object later runs the hooks that were held back, first Awake and then
    // OnEnable, with the label given by the placement.
    roots[1]->SetActive(true);
    EXPECT_EQ(Journal(), (Lines{"Asleep.Awake peer=- objects=6", "Asleep.OnEnable"}));
}

TEST_F(TemplateFilesTest, APlacementInsideATemplateWakesOnlyWithItsCopies) {
    const std::shared_ptr<const Prefab> battery = loader.LoadPrefab("Templates/Battery");
    EXPECT_TRUE(Journal().empty()) << "checking a template wakes nothing, not even what it places";
    // The quaternion's first number is w, so this is no rotation. The four objects in the journal
    // are one copy of the Battery, and Mounted's peer is the Post of that copy.
    manager.Instantiate(*battery, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(Journal(), (Lines{"Post.Awake peer=- objects=4", "Post.OnEnable", "Mounted.Awake peer=Post objects=4",
                                "Mounted.OnEnable"}));
}

// Refused placements.

struct RefusedPlacement {
    const char* name;
    std::string objects;  // of the scene file
    // The JSON path of the offending value, written from the root as $. It points into the scene
    // file, even when the cause lies in a template that file names.
    std::string path;
    // Compared as a beginning only, so a row may stop early, as those ending in "cannot be used: "
    // do.
    std::string reason;  // how the message goes on after the path; "<folder>" stands for the assets folder
};

void PrintTo(const RefusedPlacement& row, std::ostream* out) {
    *out << row.name;
}

class RefusedPlacements : public TemplateFilesTest, public ::testing::WithParamInterface<RefusedPlacement> {
protected:
    // The rows are made before any fixture exists, so the path of the temporary folder can only be
    // filled in while the test runs. Works on its own copy of the text.
    std::string Expand(std::string text) const {
        const std::string mark = "<folder>";
        // The search resumes where the path was just inserted, so the loop ends because the
        // inserted path does not contain the mark itself. Text without a mark comes back
        // unchanged.
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
            text.replace(at, mark.size(), folder.Path().string());
        return text;
    }
};

// The refusal names the file, the JSON path and the reason; nothing of the scene stays, nor of the
// copies made for it, and no hook ran.
TEST_P(RefusedPlacements, NameFilePathAndReasonAndLeaveNothing) {
    const RefusedPlacement& row = GetParam();
    // This key is part of the expected text: the rows about cycles spell out chains that begin
    // with "Scenes/Refused", so it cannot be renamed here alone.
    WriteFile("Scenes/Refused", row.objects);
    // The message is expected as file, JSON path and reason, joined by a colon and a space.
    const std::string expected = FileOf("Scenes/Refused") + ": " + row.path + ": " + Expand(row.reason);
    try {
        loader.BuildInto("Scenes/Refused", scene);
        // Reached only when no exception was thrown. FAIL() returns from the test, so the checks
        // below run only after a refusal; an exception of another type is not caught here and
        // GoogleTest reports it.
        FAIL() << "the file was accepted";
    } catch (const DataError& error) {
        const std::string message = error.what();
        // Cuts the message to the length of the expected text. A shorter message is left whole by
        // substr and so still fails the comparison, and the full message is printed either way.
        EXPECT_EQ(message.substr(0, expected.size()), expected) << message;
    }
    EXPECT_EQ(scene.ObjectCount(), 0u);
    EXPECT_TRUE(Journal().empty());
    // Makes sure the Turret's kept build exists, also for rows that never got as far as loading
    // it. That build holds one Counted, so any number above 1 is a leftover copy. The returned
    // pointer is dropped at once, so the count also relies on the loader keeping the template.
    loader.LoadPrefab("Templates/Turret");
    EXPECT_EQ(Counted::live, 1) << "a copy made for the refused file is left";
    EXPECT_THROW(loader.BuildInto("Scenes/Refused", scene), DataError) << "a refused file must not be cached";
    // The second refusal has to clean up as fully as the first.
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

// Each path counts from 0 within the scene file: in ComponentTheRootLacks the Hero entry is
// accepted and the Gun entry, components[1] of the first child, is the one refused. When the fault
// lies in a template, the path stays at the placement's "template" member and the template's own
// file, path and reason follow inside the message, as in RefusedTemplate. Cycle rows list the
// whole chain from the scene file to the key that comes up a second time.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedPlacements,
    ::testing::Values(
        RefusedPlacement{
            "Children", R"({"id": 1, "template": "Templates/Turret", "children": [{"id": 2, "name": "X"}]})",
            "$.objects[0].children", "an object placed from a template takes its children from the template"},
        RefusedPlacement{"NoChildren", R"({"id": 1, "template": "Templates/Turret", "children": []})",
                         "$.objects[0].children",
                         "an object placed from a template takes its children from the template"},
        // The Turret's Gun is on its Barrel: only the root's components can be given.
        RefusedPlacement{"ComponentTheRootLacks", R"(
            {"id": 1, "name": "Wall", "children": [
              {"id": 2, "template": "Templates/Turret",
               "components": [{"type": "Hero", "Lives": 2}, {"type": "Gun", "Power": 1}]}]})",
                         "$.objects[0].children[0].components[1].type",
                         "the template 'Templates/Turret' has no Gun on its root object"},
        RefusedPlacement{"UnknownTemplate", R"({"id": 1, "template": "Templates/Nope"})", "$.objects[0].template",
                         "the template 'Templates/Nope' cannot be used: asset 'Templates/Nope' not found"},
        RefusedPlacement{"MalformedKey", R"({"id": 1, "template": "Templates//Turret"})", "$.objects[0].template",
                         "the template 'Templates//Turret' cannot be used: "},
        // An empty key names no template: the object is not a plain one either.
        RefusedPlacement{"EmptyKey", R"({"id": 1, "template": ""})", "$.objects[0].template",
                         "the template '' cannot be used: "},
        RefusedPlacement{"EmptyKeyWithAName", R"({"id": 1, "template": "", "name": "X"})", "$.objects[0].template",
                         "the template '' cannot be used: "},
        RefusedPlacement{"TemplateNotAKey", R"({"id": 1, "template": 3})", "$.objects[0].template",
                         "expected a string, found a number"},
        RefusedPlacement{"UnknownMember", R"({"id": 1, "template": "Templates/Turret", "colour": [1, 0, 0]})",
                         "$.objects[0].colour",
                         "unknown field 'colour' (expected: id, template, name, tag, layer, active, transform, "
                         "components)"},
        RefusedPlacement{"MissingId", R"({"template": "Templates/Turret"})", "$.objects[0]",
                         "the field 'id' is missing"},
        RefusedPlacement{"IdTaken", R"({"id": 1, "name": "A"}, {"id": 1, "template": "Templates/Turret"})",
                         "$.objects[1].id", "the id 1 is already used by $.objects[0]"},
        RefusedPlacement{"LayerOutOfRange", R"({"id": 1, "template": "Templates/Turret", "layer": 32})",
                         "$.objects[0].layer", "the layer 32 is outside 0..31"},
        RefusedPlacement{"ShortPosition",
                         R"({"id": 1, "template": "Templates/Turret", "transform": {"position": [1, 2]}})",
                         "$.objects[0].transform.position", "expected an array of 3 numbers"},
        RefusedPlacement{"BadFieldValue",
                         R"({"id": 1, "template": "Templates/Turret", "components": [{"type": "Hero", "Lives": 1.5}]})",
                         "$.objects[0].components[0].Lives", "expected a whole number, found 1.5"},
        RefusedPlacement{"UnknownField",
                         R"({"id": 1, "template": "Templates/Turret", "components": [{"type": "Hero", "Power": 1}]})",
                         "$.objects[0].components[0].Power", "unknown field 'Power' (known: SpeedMove, "},
        // Id 2 is the Turret's Barrel, in the template's file, not in this one.
        RefusedPlacement{"ReferenceIntoTheTemplate", R"(
            {"id": 1, "template": "Templates/Turret", "components": [{"type": "Hero", "Target": {"ref": 2}}]})",
                         "$.objects[0].components[0].Target", "no object of this file has the id 2"},
        RefusedPlacement{"RefusedTemplate", R"({"id": 1, "template": "Templates/Broken"})", "$.objects[0].template",
                         "the template 'Templates/Broken' cannot be used: <folder>/Templates/Broken.json: "
                         "$.objects[0].components[0].Lives: expected a whole number, found a string"},
        RefusedPlacement{"TemplateOfTwoRoots", R"({"id": 1, "template": "Templates/Pair"})", "$.objects[0].template",
                         "the template 'Templates/Pair' cannot be used: <folder>/Templates/Pair.json: $.objects: a "
                         "template holds exactly one root object, this file has 2"},
        RefusedPlacement{"RefusedPlacementInATemplate", R"({"id": 1, "template": "Templates/BadPlacer"})",
                         "$.objects[0].template",
                         "the template 'Templates/BadPlacer' cannot be used: <folder>/Templates/BadPlacer.json: "
                         "$.objects[0].children[0].components[0].type: the template 'Templates/Turret' has no Gun on "
                         "its root object"},
        RefusedPlacement{"PlacesItself", R"({"id": 1, "template": "Templates/Loop"})", "$.objects[0].template",
                         "the template 'Templates/Loop' cannot be used: the template 'Templates/Loop' reaches itself: "
                         "Scenes/Refused -> Templates/Loop -> Templates/Loop"},
        RefusedPlacement{"PlacementCycle", R"({"id": 1, "template": "Templates/LoopA"})", "$.objects[0].template",
                         "the template 'Templates/LoopA' cannot be used: the template 'Templates/LoopA' reaches "
                         "itself: Scenes/Refused -> Templates/LoopA -> Templates/LoopB -> Templates/LoopA"},
        // Placements and template fields make one chain.
        RefusedPlacement{"CycleThroughAField", R"({"id": 1, "template": "Templates/Mixed"})", "$.objects[0].template",
                         "the template 'Templates/Mixed' cannot be used: the template 'Templates/Mixed' reaches "
                         "itself: Scenes/Refused -> Templates/Mixed -> Templates/MixedBack -> Templates/Mixed"}),
    [](const ::testing::TestParamInfo<RefusedPlacement>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::assets
