/*
 * Builds scenes, templates and settings from the JSON data folder and compares the live objects,
 * the journal of hooks and the exact refusal texts with what each file should give. Scene files go
 * through LoadSceneFile and BuildInto straight into the live scene, while templates are first
 * loaded and checked, then copied with Instantiate or Build. Failures inside a build are provoked
 * by arming Fragile, so the moment it is armed decides which stage fails. The journal and the
 * Counted::live tally are static: the fixture clears the journal for each test, but the tally
 * returns to zero only as builds are destroyed. Chains of templates get a fixture of their own,
 * which writes its files into a temporary folder.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/DocumentPrefab.hpp"
#include "engine/core/Errors.hpp"
#include "tests/engine/assets/AssetTestTypes.hpp"

namespace engine::assets {
namespace {

using namespace testing;
using Lines = std::vector<std::string>;

// Has no Describe and is not passed to RegisterTestTypes, so asking for settings of this type must
// fail whatever the file holds.
struct Unregistered {};

class SceneBuildTest : public LoaderTest {
protected:
    // Declared before the scene, which is a reference obtained from it during member
    // initialisation.
    SceneManager manager;
    Scene& scene = manager.CreateScene("Live");
};

// Returns the text of a DataError, or "accepted" when the action throws nothing, so a missing
// refusal shows up as a readable mismatch. Exceptions of other types pass through and fail the
// test.
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const DataError& error) {
        return error.what();
    }
    return "accepted";
}

// Compares by distance, because rotated and scaled positions carry rounding errors; the actual
// vector is printed on failure.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.0f, 1e-4f) << actual.x << ", " << actual.y << ", " << actual.z;
}

TEST_F(SceneBuildTest, GoodFileBuildsTheHierarchyFieldsAndReferences) {
    const std::vector<SceneObject*> roots = loader.BuildInto("Scenes/Level01", scene);
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(scene.Roots(), roots);
    // Artillery, Gun, Muzzle, Hidden and the second root make five: inactive objects count too.
    EXPECT_EQ(scene.ObjectCount(), 5u);

    SceneObject& artillery = *roots[0];
    EXPECT_EQ(artillery.Name(), "Artillery");
    EXPECT_EQ(artillery.Tag(), "Player");
    EXPECT_EQ(artillery.Layer(), 8);
    ExpectNear(artillery.GetTransform().LocalPosition(), {0, 0, -20});
    ExpectNear(artillery.GetTransform().LocalEulerAngles(), {0, 90, 0});
    ExpectNear(artillery.GetTransform().LocalScale(), {2, 2, 2});
    // Transforms are local to the parent: the muzzle sits 1 up and 2 ahead of the gun, scaled by 2
    // and turned with the artillery.
    SceneObject* muzzle = manager.FindByPath("Artillery/Gun/Muzzle");
    ASSERT_NE(muzzle, nullptr);
    ExpectNear(muzzle->GetTransform().LocalPosition(), {0, 0, 2});
    // In the artillery's space the muzzle is at (0, 1, 2). Scaling by 2 gives (0, 2, 4), the 90
    // degree yaw turns +z into +x, giving (4, 2, 0), and the artillery's own position moves that
    // to (4, 2, -20).
    ExpectNear(muzzle->GetTransform().Position(), {4, 2, -20});
    SceneObject* hidden = manager.FindByPath("Artillery/Hidden");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->ActiveSelf());
    EXPECT_EQ(roots[1]->Tag(), "Enemy");
    EXPECT_EQ(roots[1]->Layer(), 0) << "defaults apply to fields left out";

    const Hero* hero = artillery.GetComponent<Hero>();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->speedMove, 20.5f);
    EXPECT_EQ(hero->lives, 3);
    EXPECT_EQ(hero->title, "Ace");
    EXPECT_FALSE(hero->alive);
    EXPECT_EQ(hero->aim, glm::vec2(0.5f, -1.0f));
    EXPECT_EQ(hero->colour, glm::vec4(1.0f, 0.5f, 0.25f, 1.0f));
    // A quaternion and its negation are the same rotation, so the absolute dot product is 1 for
    // either sign.
    EXPECT_NEAR(std::abs(glm::dot(hero->facing, EulerToQuat({0, 45, 0}))), 1.0f, 1e-6f);
    EXPECT_EQ(hero->waypoints, (std::vector<glm::vec3>{{0, 0, 0}, {10, 0, 5}}));
    EXPECT_EQ(hero->mode, AimMode::Orbit);
    ASSERT_NE(hero->bomb, nullptr);
    EXPECT_EQ(hero->bomb->Key(), "Templates/Shell");
    EXPECT_EQ(hero->gun.Get(), manager.FindByPath("Artillery/Gun")->GetComponent<Gun>());
    EXPECT_EQ(hero->gun->power, 7.0f);
    EXPECT_EQ(hero->target.Get(), roots[1]) << "a reference may name an object later in the file";
    EXPECT_EQ(hero->muzzle.Get(), &muzzle->GetTransform());

    const Hero* enemy = roots[1]->GetComponent<Hero>();
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->mode, AimMode::Fixed) << "an enum may be given by number";
    EXPECT_EQ(enemy->speedMove, 5.0f) << "fields left out keep the component's defaults";
    EXPECT_EQ(enemy->title, "Rookie");
    EXPECT_FALSE(enemy->gun);
}

TEST_F(SceneBuildTest, HooksRunAfterTheWholeSceneExistsInExecutionOrder) {
    // Besides the order between probes, the journal shows that each OnEnable directly follows its
    // own Awake, before the next probe wakes.
    loader.BuildInto("Scenes/Hooks", scene);
    // B wakes first (execution order -100); every Awake sees all three objects and its resolved peer.
    EXPECT_EQ(Journal(), (Lines{"B.Awake peer=C objects=3", "B.OnEnable", "A.Awake peer=C objects=3", "A.OnEnable",
                                "C.Awake peer=B objects=3", "C.OnEnable"}));
}

TEST_F(SceneBuildTest, ReadingASceneFileBuildsNothing) {
    // While armed, constructing a Fragile throws, so reading the file would fail here if it made
    // the component.
    Fragile::armed = true;
    const auto document = loader.LoadSceneFile("Scenes/Fragile");
    EXPECT_EQ(loader.LoadSceneFile("Scenes/Fragile"), document) << "parsed files are cached";
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(Counted::live, 0);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(SceneBuildTest, CheckingATemplateRunsNoHookAndKeepsOneUnwokenBuild) {
    const std::shared_ptr<const Prefab> probed = loader.LoadPrefab("Templates/Probed");
    EXPECT_EQ(loader.LoadPrefab("Templates/Probed"), probed) << "checked templates are cached";
    EXPECT_TRUE(Journal().empty());
    // The second load must not raise the tally: a count of 2 would mean that the template had been
    // built again.
    EXPECT_EQ(Counted::live, 1) << "the build that checked the template stays, once, for its copies";
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

// Found when the template is loaded, not first when something instantiates it.
TEST_F(SceneBuildTest, ATemplateWithABadFieldValueIsRefusedWhenLoaded) {
    // The message is the file's path followed by the place inside the document, down to the field.
    // Lives is an int, so 1.5 is refused rather than truncated.
    const std::string refusal = (DataFolder() / "Templates/BadField.json").string() +
                                ": $.objects[0].children[0].components[0].Lives: expected a whole number, found 1.5";
    EXPECT_EQ(MessageOf([&] { loader.LoadPrefab("Templates/BadField"); }), refusal);
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(Counted::live, 0);
    EXPECT_EQ(MessageOf([&] { loader.LoadPrefab("Templates/BadField"); }), refusal) << "a refused template is cached";
}

TEST_F(SceneBuildTest, ABuiltSceneKeepsNothingOfItsFile) {
    // Only a weak pointer is kept, since a shared one would itself hold the document alive and the
    // expiry check below could not succeed.
    std::weak_ptr<const SceneDocument> document = loader.LoadSceneFile("Scenes/Hooks");
    loader.BuildInto("Scenes/Hooks", scene);
    EXPECT_TRUE(document.expired()) << "the loader still holds the parsed file of a built scene";
    // Loaded again, it is read and checked afresh.
    EXPECT_NE(loader.LoadSceneFile("Scenes/Hooks"), nullptr);
}

TEST_F(SceneBuildTest, FailingBuildLeavesNoObjectsAndRunsNoHook) {
    // An object that was there before the build shows that the clean-up removes only what the
    // failed build added.
    scene.CreateObject("Keeper");
    loader.LoadSceneFile("Scenes/Fragile");
    Fragile::armed = true;  // the file parses; the build itself fails halfway
    EXPECT_THROW(loader.BuildInto("Scenes/Fragile", scene), std::runtime_error);
    EXPECT_EQ(scene.ObjectCount(), 1u);
    EXPECT_EQ(scene.Roots().front()->Name(), "Keeper");
    EXPECT_EQ(Counted::live, 0);
    EXPECT_TRUE(Journal().empty()) << "not even OnDestroy: nothing was woken";

    Fragile::armed = false;
    // The same scene and file work once the component can be made. The three objects seen by Awake
    // are Keeper and the two from the file.
    loader.BuildInto("Scenes/Fragile", scene);
    EXPECT_EQ(Journal(), (Lines{"First.Awake peer=- objects=3", "First.OnEnable"}));
}

TEST_F(SceneBuildTest, TemplateInstancesAreIndependentCopies) {
    const std::shared_ptr<const Prefab> shell = loader.LoadPrefab("Templates/Shell");
    EXPECT_EQ(loader.LoadPrefab("Templates/Shell"), shell);
    SceneObject& first = manager.Instantiate(*shell, {10, 0, 0}, glm::quat(1, 0, 0, 0));
    SceneObject& second = manager.Instantiate(*shell, {-10, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(&first, &second);
    // Each copy is a root with its Fuse child, so two copies give four; the template's own kept
    // build is not counted in this scene.
    EXPECT_EQ(scene.ObjectCount(), 4u);
    ExpectNear(first.GetTransform().Position(), {10, 0, 0});

    Hero* firstHero = first.GetComponent<Hero>();
    Hero* secondHero = second.GetComponent<Hero>();
    ASSERT_TRUE(firstHero && secondHero);
    // Each copy's reference points into that copy.
    EXPECT_EQ(firstHero->muzzle.Get(), &first.GetTransform().GetChild(0));
    EXPECT_EQ(secondHero->muzzle.Get(), &second.GetTransform().GetChild(0));
    firstHero->speedMove = 1;
    first.GetTransform().GetChild(0).GetObject().SetName("Renamed");
    EXPECT_EQ(secondHero->speedMove, 40.0f);
    EXPECT_EQ(second.GetTransform().GetChild(0).GetObject().Name(), "Fuse");
    // A copy made after the first one was edited still has 40, so changes to a copy do not reach
    // the template.
    EXPECT_EQ(shell->Build(scene, nullptr).GetComponent<Hero>()->speedMove, 40.0f);
}

TEST_F(SceneBuildTest, TemplateBuiltUnderAParentKeepsItsLocalPose) {
    SceneObject& parent = scene.CreateObject("Rack");
    parent.GetTransform().SetPosition({100, 0, 0});
    // Unlike Instantiate, which is given a position, Build leaves the root at the template's local
    // (1, 2, 3); under a parent at x = 100 that becomes (101, 2, 3).
    SceneObject& copy = loader.LoadPrefab("Templates/Shell")->Build(scene, &parent.GetTransform());
    EXPECT_EQ(copy.GetTransform().Parent(), &parent.GetTransform());
    ExpectNear(copy.GetTransform().Position(), {101, 2, 3});
}

// Templates/Chain<i> names Templates/Chain<i+1> in its Bomb field; the last names none.
class TemplateChainTest : public ::testing::Test {
protected:
    TemplateChainTest() {
        Log::SetConsoleEnabled(false);
        RegisterTestTypes(registry);
    }

    // With length 3, Chain0 names Chain1, Chain1 names Chain2, and Chain2 has no Bomb field, so
    // loading Chain0 has to go through all three files.
    void WriteChain(int length) const {
        for (int i = 0; i < length; ++i) {
            const std::string bomb =
                i + 1 < length ? R"(, "Bomb": "Templates/Chain)" + std::to_string(i + 1) + "\"" : "";
            folder.Write("Templates/Chain" + std::to_string(i) + ".json",
                         R"({"format": 1, "objects": [{"id": 1, "name": "Link", "components": [{"type": "Hero")" +
                             bomb + "}]}]}");
        }
    }

    // Must stay ahead of the loader, whose initialiser uses both this folder's path and the
    // registry.
    TempFolder folder;
    ComponentRegistry registry;
    SceneLoader loader{AssetPaths(folder.Path()), registry};
};

TEST_F(TemplateChainTest, AChainAsDeepAsTheBoundLoads) {
    // Exactly at the limit: 64 files, Chain0 to Chain63, are still accepted.
    WriteChain(SceneLoader::MaxTemplateDepth);
    EXPECT_NO_THROW(loader.LoadPrefab("Templates/Chain0"));
}

// Thousands deep, the chain would overflow the stack; it is refused at the bound with the chain named.
TEST_F(TemplateChainTest, AChainThousandsDeepIsRefusedAtTheBound) {
    WriteChain(4200);
    const std::string message = MessageOf([&] { loader.LoadPrefab("Templates/Chain0"); });
    EXPECT_NE(message.find("the chain of templates is deeper than 64 files: Templates/Chain0 -> Templates/Chain1 -> "),
              std::string::npos)
        << message.substr(0, 400);
    // Chain64 is the 65th file and the first one over the bound. It ends the reported chain, so
    // Chain65 must not appear although 4200 files exist.
    EXPECT_NE(message.find("Templates/Chain63 -> Templates/Chain64"), std::string::npos);
    EXPECT_EQ(message.find("Templates/Chain65"), std::string::npos);
    // Only the outermost place leads the chain: the files on the way do not each add theirs.
    EXPECT_EQ(message.rfind("cannot be used"), message.find("cannot be used")) << message.substr(0, 400);
}

TEST_F(SceneBuildTest, TemplatesThatReachThemselvesAreRefused) {
    // The refusal must give both the field in the outermost file where the trouble starts and the
    // full loop back to CycleA.
    const std::string cycle = MessageOf([&] { loader.LoadPrefab("Templates/CycleA"); });
    EXPECT_NE(
        cycle.find("CycleA.json: $.objects[0].components[0].Bomb: the template 'Templates/CycleB' cannot be used"),
        std::string::npos)
        << cycle;
    EXPECT_NE(cycle.find("reaches itself: Templates/CycleA -> Templates/CycleB -> Templates/CycleA"), std::string::npos)
        << cycle;
    EXPECT_NE(MessageOf([&] {
                  loader.LoadPrefab("Templates/SelfLoop");
              }).find("reaches itself: Templates/SelfLoop -> Templates/SelfLoop"),
              std::string::npos);
    // Neither half of the cycle was kept: asking again is refused again.
    EXPECT_NE(MessageOf([&] { loader.LoadPrefab("Templates/CycleB"); }).find("reaches itself"), std::string::npos);
}

TEST_F(SceneBuildTest, TemplateNeedsExactlyOneRoot) {
    EXPECT_EQ(MessageOf([&] { loader.LoadPrefab("Templates/TwoRoots"); }),
              (DataFolder() / "Templates/TwoRoots.json").string() +
                  ": $.objects: a template holds exactly one root object, this file has 2");
}

TEST_F(SceneBuildTest, FailedTemplateBuildIsGoneByTheEndOfTheFrame) {
    // Loaded before arming, because checking a template builds it once and an armed Fragile would
    // already fail there.
    const std::shared_ptr<const Prefab> crate = loader.LoadPrefab("Templates/Fragile");
    Fragile::armed = true;
    EXPECT_THROW(manager.Instantiate(*crate, {0, 0, 0}, glm::quat(1, 0, 0, 0)), std::runtime_error);
    ASSERT_EQ(scene.Roots().size(), 1u);
    EXPECT_FALSE(scene.Roots().front()->ActiveSelf()) << "what was made must not run until it is destroyed";
    // A failed BuildInto leaves nothing behind at once, but a failed Instantiate leaves its
    // inactive root in the scene until this call destroys it.
    manager.EndOfFrame();
    EXPECT_EQ(scene.ObjectCount(), 0u);
    EXPECT_EQ(Counted::live, 1) << "only the template's own kept build is left";
}

TEST_F(SceneBuildTest, SettingsAssetsReadTheirFieldsOverTheDefaults) {
    const std::shared_ptr<BuildSettings> settings = loader.LoadSettings<BuildSettings>("Settings/Build");
    EXPECT_EQ(settings->levels, 12);
    EXPECT_EQ(settings->title, "Barrage");
    EXPECT_EQ(settings->colour, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
    ASSERT_NE(settings->shell, nullptr);
    EXPECT_EQ(settings->shell->Key(), "Templates/Shell");
    EXPECT_EQ(settings->unlocks, (std::vector<int>{1, 4, 9}));
    EXPECT_FALSE(settings->cheats);
    // A second request returns the same shared object, not an equal copy.
    EXPECT_EQ(loader.LoadSettings<BuildSettings>("Settings/Build"), settings);

    EXPECT_EQ(
        MessageOf([&] { loader.LoadSettings<BuildSettings>("Settings/Broken"); }),
        (DataFolder() / "Settings/Broken.json").string() + ": $.fields.Levels: expected a whole number, found 1.5");
    // A scene file is not taken as settings: its objects list is reported as an unknown field.
    EXPECT_NE(MessageOf([&] { loader.LoadSettings<BuildSettings>("Scenes/Level01"); }).find("$.objects: unknown field"),
              std::string::npos);
    // The file itself is valid, as the first load showed, so the error concerns the type asked
    // for. It is an ArgumentError, which MessageOf is not written to catch.
    EXPECT_THROW(loader.LoadSettings<Unregistered>("Settings/Build"), ArgumentError);
}

}  // namespace
}  // namespace engine::assets
