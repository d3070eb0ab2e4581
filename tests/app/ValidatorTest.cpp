// The scene validator over the shipped assets and over copies of them with one fault each.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/GameSession.hpp"
#include "app/Validator.hpp"
#include "support/TestGame.hpp"

namespace barrage::testing {
namespace {

using json = nlohmann::ordered_json;
namespace fs = std::filesystem;

/// A copy of the shipped assets (fonts left out) in a temporary folder, edited file by file.
class AssetsCopy {
public:
    // The member folder is built before this body runs, so there is a place to copy to. The loop
    // walks only the top level; the recursive option brings along what lies inside folders such as
    // Scenes and Templates. Entries keep their names, so a key such as "Scenes/Level01" means the
    // same file in the copy as in the shipped assets.
    AssetsCopy() {
        for (const auto& entry : fs::directory_iterator(ShippedAssets()))
            if (entry.path().filename() != "fonts")
                fs::copy(entry.path(), Root() / entry.path().filename(), fs::copy_options::recursive);
    }
    const fs::path& Root() const { return _folder.Path(); }

    // The key is the path below the root without its extension: "Scenes/Level01" stands for
    // Scenes/Level01.json. The file must exist already, since a stream that cannot be read gives
    // the parser no text and it throws, which fails the test. The method is const because it
    // changes files on disk and not the object.
    void Edit(const std::string& key, const std::function<void(json&)>& edit) const {
        const fs::path file = Root() / (key + ".json");
        // The input stream is a temporary that closes at the end of this statement, before the
        // same file is opened again for writing.
        json document = json::parse(std::ifstream(file));
        edit(document);
        // ordered_json writes the keys back in the order they were read, so apart from the
        // formatting the file differs from the shipped one only by the edit. The output stream is
        // a temporary too: it is flushed and closed at the semicolon, so a validation started
        // afterwards reads the complete file.
        std::ofstream(file, std::ios::trunc) << document.dump(1);
    }

private:
    TempFolder _folder{"validate"};
};

// Each validation gets a registry of its own, filled before the validator is run with it, so two
// runs in one test do not share one.
app::ValidationReport Validate(const fs::path& assets) {
    engine::assets::ComponentRegistry registry;
    app::RegisterAllTypes(registry);
    return app::Validator(assets, registry).Run();
}

// Keeps the order of the report, one text for each problem. The tests compare these texts, which
// hold the file, the place in it and the message in one line.
std::vector<std::string> Texts(const app::ValidationReport& report) {
    std::vector<std::string> texts;
    for (const auto& problem : report.problems) texts.push_back(problem.Text());
    return texts;
}

// Indents each line by two spaces so that the list stands out in a failure message; no lines give
// an empty text.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += "  " + line + "\n";
    return text;
}

// --- Editing helpers: objects by hierarchy path, components by type. ---

json& ObjectAt(json& document, const std::string& path) {
    // Walks down one level for each part of the path: "Tanks/Tank1/Wreck" looks for Tanks among
    // the roots, Tank1 among its children and Wreck among those. The pointers lead into the
    // document itself, so a change made through the returned reference is what Edit writes to the
    // file.
    json* list = &document["objects"];
    json* found = nullptr;
    std::stringstream parts(path);
    for (std::string name; std::getline(parts, name, '/');) {
        // Cleared for each part; otherwise a missing child would leave its parent selected and the
        // edit would land on the wrong object.
        found = nullptr;
        // The loop runs to the end of the list, so of several siblings with the same name the last
        // one is taken.
        for (json& object : *list)
            if (object["name"] == name) found = &object;
        // A misspelt path stops the test here with the whole path in the message, instead of
        // validating assets that were never edited.
        if (!found) throw std::runtime_error("no object " + path);
        // An object without children gets an empty array, the last one on the path included, so
        // the list searched next is an array in every case. If the path goes on below such an
        // object, the search finds nothing and the error above is thrown.
        if (!found->contains("children")) (*found)["children"] = json::array();
        list = &(*found)["children"];
    }
    // The path must have at least one part: without one the loop does not run and there is no
    // object to return.
    return *found;
}

// Returns the first component of the type, as a reference into the document. Throwing on a missing
// one keeps a case from passing or failing because of an edit that did nothing.
json& ComponentOf(json& object, const std::string& type) {
    for (json& component : object["components"])
        if (component["type"] == type) return component;
    throw std::runtime_error("no component " + type + " on " + object["name"].get<std::string>());
}

// Only builds the edit; the search happens when Edit runs it on a parsed document. The lambda
// captures by value, which copies the strings behind the reference parameters. Capturing by
// reference would leave it with arguments that are gone by the time a test case uses it.
std::function<void(json&)> RemoveComponent(const std::string& path, const std::string& type) {
    return [=](json& document) {
        json& components = ObjectAt(document, path)["components"];
        for (std::size_t i = 0; i < components.size(); ++i)
            if (components[i]["type"] == type) {
                // Returning at once matters, because erasing shifts the later elements and the
                // index no longer fits them. It also means that one call removes one component,
                // even if the object has two of the same type.
                components.erase(i);
                return;
            }
        throw std::runtime_error("no component " + type + " on " + path);
    };
}

// Sets a field of the object itself, such as "active" or "layer", and adds it if the file leaves
// it out. It reaches direct fields only; values nested in the transform are edited with a lambda
// of their own.
std::function<void(json&)> SetObject(const std::string& path, const std::string& field, json value) {
    return [=](json& document) { ObjectAt(document, path)[field] = value; };
}

// Sets a field inside the first component of the type. A field name that is not there yet is added
// and not refused, which is how the test with the field 'Bogus' makes a file that the loader turns
// down.
std::function<void(json&)> SetField(const std::string& path, const std::string& type, const std::string& field,
                                    json value) {
    return [=](json& document) { ComponentOf(ObjectAt(document, path), type)[field] = value; };
}

// Appends at the end of the component list, so components already on the object keep their places.
// A braced list of pairs whose first halves are strings becomes a JSON object, so {{"type",
// "GameScreen"}} is a component with a type and no other field.
std::function<void(json&)> AddComponent(const std::string& path, json component) {
    return [=](json& document) { ObjectAt(document, path)["components"].push_back(component); };
}

// Looks at the top level only and takes the whole subtree away with the root, whereas
// RemoveComponent leaves the object in place.
std::function<void(json&)> RemoveRoot(const std::string& name) {
    return [=](json& document) {
        json& roots = document["objects"];
        for (std::size_t i = 0; i < roots.size(); ++i)
            if (roots[i]["name"] == name) {
                roots.erase(i);
                return;
            }
        throw std::runtime_error("no root " + name);
    };
}

TEST(ValidatorTest, TheShippedAssetsAreClean) {
    const app::ValidationReport report = Validate(ShippedAssets());
    EXPECT_TRUE(report.problems.empty()) << Joined(Texts(report));

    // The number of levels is read from the file, so adding a level needs no change here. With 24
    // scenes listed, the report has to count 24 + 1 = 25.
    const json settings = json::parse(std::ifstream(ShippedAssets() / "BuildSettings.json"));
    // Every level of the build settings and the boot scene; the level service and the shell template.
    EXPECT_EQ(report.scenes, static_cast<int>(settings["fields"]["Scenes"].size()) + 1);
    // This count is fixed, so a template added to the shipped assets needs a new number here and
    // in the all-clear text of the next test.
    EXPECT_EQ(report.templates, 2);
}

TEST(ValidatorTest, PrintsTheAllClearOnlyWithoutProblems) {
    std::ostringstream clean;
    // The return value is the exit code: 0 without problems, 1 with some. Searching backwards from
    // position 0 can match only at the start, so the next check asks whether the text begins with
    // "all ". The number of scenes is left open there.
    EXPECT_EQ(app::RunValidate(ShippedAssets(), clean), 0);
    EXPECT_EQ(clean.str().rfind("all ", 0), 0u) << clean.str();
    EXPECT_NE(clean.str().find("scenes and 2 templates are valid\n"), std::string::npos) << clean.str();

    AssetsCopy assets;
    // The same fault goes into two levels, so the output has to name both files, in level order.
    // The component is removed from the wreck, but the message blames the tank above it.
    assets.Edit("Scenes/Level01", RemoveComponent("Tanks/Tank1/Wreck", "Rigidbody"));
    assets.Edit("Scenes/Level02", RemoveComponent("Tanks/Tank1/Wreck", "Rigidbody"));
    std::ostringstream broken;
    EXPECT_EQ(app::RunValidate(assets.Root(), broken), 1);
    // The expected names start from the canonical root, because a temporary folder reached through
    // a symbolic link would otherwise be spelt differently from the paths in the report.
    const std::string level01 = (fs::canonical(assets.Root()) / "Scenes/Level01.json").string();
    const std::string level02 = (fs::canonical(assets.Root()) / "Scenes/Level02.json").string();
    // Comparing the whole output also shows that no all-clear line follows the problems.
    EXPECT_EQ(broken.str(), level01 + ": Tanks/Tank1: the tank has no Rigidbody\n" + level02 +
                                ": Tanks/Tank1: the tank has no Rigidbody\n");
}

// One fault and everything the validator should say about it. The edit is applied to the file
// named by the key, and the expected lines must be the complete list of problems, though their
// order does not matter.
struct BrokenCase {
    const char* name;
    const char* key;  // the file edited
    std::function<void(json&)> edit;
    // Lines expected among the problems, after "<file of key>: ".
    std::vector<std::string> expected;
};

// GoogleTest finds this overload by its name and the parameter's type, and uses it to show the
// case in its output. The test names themselves carry only an index, as in
// Level/BrokenAssetsTest.ReportsTheFaultWithItsFileAndPath/0.
void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << c.name;
}

// Holds no state. It exists so that the suites below can feed their cases to one test body, each
// suite under its own prefix.
class BrokenAssetsTest : public ::testing::TestWithParam<BrokenCase> {};

// Checks in both directions: each expected line has to be among the problems, and the number of
// problems has to equal the number of expected lines. As the lines of a case differ from each
// other, together this leaves no room for an extra problem.
TEST_P(BrokenAssetsTest, ReportsTheFaultWithItsFileAndPath) {
    const BrokenCase& c = GetParam();
    AssetsCopy assets;
    // Each case edits a fresh copy, so faults cannot add up from one case to the next.
    assets.Edit(c.key, c.edit);
    const std::vector<std::string> texts = Texts(Validate(assets.Root()));
    const std::string file = (fs::canonical(assets.Root()) / (std::string(c.key) + ".json")).string();
    for (const std::string& expected : c.expected)
        EXPECT_NE(std::find(texts.begin(), texts.end(), file + ": " + expected), texts.end())
            << "missing: " << expected << "\nreported:\n"
            << Joined(texts);
    // One fault in one file: nothing is blamed on the other files.
    for (const std::string& text : texts) EXPECT_EQ(text.rfind(file, 0), 0u) << text;
    EXPECT_EQ(texts.size(), c.expected.size()) << Joined(texts);
}

// For reference fields: the key stays in the component and its value becomes null, which the
// validator has to report as not set.
const json RefNull = nullptr;

// Some edits have two consequences, and both must be reported. Switching off Artillery/Gun also
// disables its child LaunchPoint, so two markers are out of reach. Renaming the camera 'Dive' to
// 'UpDown' makes one name double and leaves the other without a camera; the later object, VCam
// UpDown, is called the second. A GameScreen added to a panel is both a duplicate and a screen
// without a button. An inactive effect, in contrast, gives one line and no further complaint that
// its name is missing.
INSTANTIATE_TEST_SUITE_P(
    Level, BrokenAssetsTest,
    ::testing::Values(
        BrokenCase{"NoHeroSettings",
                   "Scenes/Level01",
                   RemoveComponent("Artillery", "HeroSettings"),
                   {"(scene): no HeroSettings"}},
        BrokenCase{"SecondAimMarker",
                   "Scenes/Level01",
                   AddComponent("FinishPoint",
                                {{"type", "AimMarker"}, {"SpeedIncreaseAim", 0.05}, {"SpeedDecreaseAim", 0.03}}),
                   {"FinishPoint: a second AimMarker (the first is on 'Aim')"}},
        BrokenCase{"InactiveGunMarker",
                   "Scenes/Level01",
                   SetObject("Artillery/Gun", "active", false),
                   {"Artillery/Gun: GunMarker is on an inactive object; the level finds active ones only",
                    "Artillery/Gun/LaunchPoint: BombLaunchPointMarker is on an inactive object; the level finds active "
                    "ones only"}},
        BrokenCase{"NoFinishPoint", "Scenes/Level01", RemoveRoot("FinishPoint"), {"(scene): no FinishPointMarker"}},
        BrokenCase{"ObstacleOnTheTanksLayer",
                   "Scenes/Level06",
                   SetObject("Obstacles/Obstacle1", "layer", 7),
                   {"Obstacles/Obstacle1: a collider on layer 7 (Enemy) without TankSettings on its object: a shell "
                    "exploding on it finds no tank"}},
        BrokenCase{"WreckOnTheTanksLayer",
                   "Scenes/Level01",
                   SetObject("Tanks/Tank1/Wreck", "layer", 7),
                   {"Tanks/Tank1/Wreck: a collider on layer 7 (Enemy) without TankSettings on its object: a shell "
                    "exploding on it finds no tank"}},
        BrokenCase{"NoHeightPoint",
                   "Scenes/Level01",
                   RemoveComponent("HeightPoint", "HeightPointMarker"),
                   {"(scene): no HeightPointMarker"}},
        BrokenCase{"NoAimHud", "Scenes/Level01", RemoveComponent("AimHUD", "AimHUDView"), {"(scene): no AimHUDView"}},
        BrokenCase{"NoEntryPoint", "Scenes/Level01", RemoveRoot("LevelEntryPoint"), {"(scene): no LevelEntryPoint"}},
        BrokenCase{
            "NoLifeTimeService", "Scenes/Level01", RemoveRoot("LifeTimeService"), {"(scene): no LifeTimeService"}},
        BrokenCase{"NoScreenService",
                   "Scenes/Level01",
                   RemoveComponent("HUD", "ScreenService"),
                   {"(scene): no ScreenService"}},
        BrokenCase{"NoDefeatScreen",
                   "Scenes/Level01",
                   RemoveComponent("HUD/DefeatScreen", "DefeatScreen"),
                   {"HUD: no DefeatScreen under the ScreenService"}},
        BrokenCase{"VictoryScreenWithoutButton",
                   "Scenes/Level01",
                   RemoveComponent("HUD/VictoryScreen/NextButton", "Button"),
                   {"HUD/VictoryScreen: VictoryScreen has no Button"}},
        BrokenCase{
            "SecondGameScreen",
            "Scenes/Level01",
            AddComponent("HUD/DefeatScreen/Panel", {{"type", "GameScreen"}}),
            {"HUD/DefeatScreen/Panel: a second GameScreen under the ScreenService (the first is on 'HUD/GameScreen')",
             "HUD/DefeatScreen/Panel: GameScreen has no Button"}},
        BrokenCase{"CameraNamedTwice",
                   "Scenes/Level01",
                   SetField("Cameras/VCam Dive", "CameraNameMarker", "Name", "UpDown"),
                   {"Cameras/VCam UpDown: a second virtual camera named 'UpDown' (the first is on 'Cameras/VCam Dive')",
                    "(scene): no virtual camera named 'Dive' (CameraNameMarker)"}},
        BrokenCase{"CameraWithoutVirtualCamera",
                   "Scenes/Level01",
                   RemoveComponent("Cameras/VCam Follow", "VirtualCamera"),
                   {"Cameras/VCam Follow: the camera 'Follow' has no VirtualCamera on its object"}},
        BrokenCase{"InactiveEffect",
                   "Scenes/Level01",
                   SetObject("Effects/TankHit", "active", false),
                   {"Effects/TankHit: the effect 'TankHit' is on an inactive object; the effect service finds active "
                    "ones only"}},
        BrokenCase{"EffectNamedTwice",
                   "Scenes/Level01",
                   SetField("Effects/SpeedLanes", "EffectNameMarker", "Name", "Confetti"),
                   {"Effects/SpeedLanes: a second active effect named 'Confetti' (the first is on 'Effects/Confetti')",
                    "(scene): no effect named 'SpeedLanes' (EffectNameMarker)"}},
        BrokenCase{"EffectWithoutParticles",
                   "Scenes/Level01",
                   RemoveComponent("Effects/GroundHit", "ParticleSystem"),
                   {"Effects/GroundHit: the effect 'GroundHit' has no ParticleSystem on its object"}},
        BrokenCase{"NoGameOverLine",
                   "Scenes/Level01",
                   SetObject("GameOverLine", "layer", 0),
                   {"(scene): no active collider on layer 8 (the game-over line)"}},
        BrokenCase{"ArtilleryWithoutBox",
                   "Scenes/Level01",
                   RemoveComponent("Artillery", "BoxCollider"),
                   {"Artillery: the artillery has no BoxCollider on itself or an active descendant"}},
        BrokenCase{"NoShellTemplate",
                   "Scenes/Level01",
                   SetField("Artillery", "HeroSettings", "Bomb", RefNull),
                   {"Artillery: HeroSettings.Bomb (the shell template) is not set"}},
        BrokenCase{"AimWithoutMeshCollider",
                   "Scenes/Level01",
                   RemoveComponent("Aim/RingGauge", "MeshCollider"),
                   {"Aim: the aim has no MeshCollider on itself or an active descendant"}},
        BrokenCase{"AimWidensTooFast",
                   "Scenes/Level01",
                   SetField("Aim", "AimMarker", "SpeedIncreaseAim", 0.2),
                   {"Aim: AimMarker.SpeedIncreaseAim is 0.2, outside 0.01..0.1"}},
        BrokenCase{"AimTightensTooSlowly",
                   "Scenes/Level01",
                   SetField("Aim", "AimMarker", "SpeedDecreaseAim", 0.0005),
                   {"Aim: AimMarker.SpeedDecreaseAim is 0.0005, outside 0.001..0.1"}}));

// The faults sit on various children, but apart from a missing tank the lines name the tank's
// root, Tanks/Tank1. Switching off the parent Tanks must give a single line for the scene and none
// for the tanks below it. Ranges are checked as pairs: a min of 4 with a max of 3 is refused
// although neither number is out of bounds by itself. Numbers appear in short form, so 4.0 is
// expected as 4 and 1e30 as 1e+30.
INSTANTIATE_TEST_SUITE_P(
    Tank, BrokenAssetsTest,
    ::testing::Values(BrokenCase{"RootOffTheEnemyLayer",
                                 "Scenes/Level01",
                                 SetObject("Tanks/Tank1", "layer", 0),
                                 {"Tanks/Tank1: the tank's root is on layer 0, not 7 (Enemy): shells pass through it"}},
                      BrokenCase{"RootWithoutCollider",
                                 "Scenes/Level01",
                                 RemoveComponent("Tanks/Tank1", "BoxCollider"),
                                 {"Tanks/Tank1: the tank's root has no collider"}},
                      BrokenCase{"IntactModelInactive",
                                 "Scenes/Level01",
                                 SetObject("Tanks/Tank1/Body", "active", false),
                                 {"Tanks/Tank1: the tank has no active ChineseTankView"}},
                      BrokenCase{"NoWreck",
                                 "Scenes/Level01",
                                 RemoveComponent("Tanks/Tank1/Wreck", "DestroyTankView"),
                                 {"Tanks/Tank1: the tank has no DestroyTankView"}},
                      BrokenCase{"NoRigidbody",
                                 "Scenes/Level01",
                                 RemoveComponent("Tanks/Tank1/Wreck", "Rigidbody"),
                                 {"Tanks/Tank1: the tank has no Rigidbody"}},
                      BrokenCase{"HitEffectInactive",
                                 "Scenes/Level01",
                                 SetObject("Tanks/Tank1/HitEffect", "active", false),
                                 {"Tanks/Tank1: the tank has no active ParticleSystem with TankHitEffectView"}},
                      BrokenCase{"NoDestroyEffectView",
                                 "Scenes/Level01",
                                 RemoveComponent("Tanks/Tank1/DestroyEffect", "TankDestroyEffectView"),
                                 {"Tanks/Tank1: the tank has no active ParticleSystem with TankDestroyEffectView"}},
                      BrokenCase{"NoTarget",
                                 "Scenes/Level01",
                                 SetField("Tanks/Tank1", "TankSettings", "TargetMove", RefNull),
                                 {"Tanks/Tank1: TankSettings.TargetMove is not set"}},
                      BrokenCase{"MoveDurationReversed",
                                 "Scenes/Level01",
                                 SetField("Tanks/Tank1", "TankSettings", "MoveDuration", {{"min", 4.0}, {"max", 3.0}}),
                                 {"Tanks/Tank1: TankSettings.MoveDuration's min 4 is above its max 3"}},
                      BrokenCase{"StopDurationReversed",
                                 "Scenes/Level01",
                                 SetField("Tanks/Tank1", "TankSettings", "StopDuration", {{"min", 2.5}, {"max", 0.5}}),
                                 {"Tanks/Tank1: TankSettings.StopDuration's min 2.5 is above its max 0.5"}},
                      BrokenCase{"NoTankAtAll",
                                 "Scenes/Level01",
                                 SetObject("Tanks", "active", false),
                                 {"(scene): no tank (TankSettings on an active object)"}},
                      BrokenCase{"TankOfScaleZero",
                                 "Scenes/Level01",
                                 [](json& d) {
                                     // Replaces the whole vector; the braces with three numbers
                                     // become a JSON array. Only y is 0, which shows that a single
                                     // flat axis is enough for the problem.
                                     ObjectAt(d, "Tanks/Tank1")["transform"]["scale"] = {1.0, 0.0, 1.0};
                                 },
                                 {"Tanks/Tank1: the tank's scale (1, 0, 1) is 0 along an axis"}},
                      BrokenCase{"TankSpeedBeyondAnyLevel",
                                 "Scenes/Level01",
                                 SetField("Tanks/Tank1", "TankSettings", "SpeedMove", 1e30),
                                 {"Tanks/Tank1: TankSettings.SpeedMove is 1e+30, beyond +-1e+06"}}));

// Values that load but leave a level that cannot work.
INSTANTIATE_TEST_SUITE_P(
    Values, BrokenAssetsTest,
    ::testing::Values(BrokenCase{"AimAreaOfNoWidth",
                                 "Scenes/Level01",
                                 SetField("Aim", "AimMarker", "ClampPosX", 0.0),
                                 {"Aim: AimMarker.ClampPosX is 0: the aim area needs a size above 0"}},
                      BrokenCase{"AimAreaOfNegativeDepth",
                                 "Scenes/Level01",
                                 SetField("Aim", "AimMarker", "ClampPosZ", -4.0),
                                 {"Aim: AimMarker.ClampPosZ is -4: the aim area needs a size above 0"}},
                      BrokenCase{"NarrowestRingWiderThanTheDefault",
                                 "Scenes/Level01",
                                 SetField("Artillery", "HeroSettings", "MinScaleAim", 14.5),
                                 {"Artillery: HeroSettings.MinScaleAim 14.5 is above DefaultScaleAim 12"}},
                      BrokenCase{"AimSpeedBeyondAnyLevel",
                                 "Scenes/Level01",
                                 SetField("Artillery", "HeroSettings", "SpeedMove", -3e30),
                                 {"Artillery: HeroSettings.SpeedMove is -3e+30, beyond +-1e+06"}},
                      BrokenCase{"PositionBeyondAnyLevel",
                                 "Scenes/Level01",
                                 [](json& d) { ObjectAt(d, "FinishPoint")["transform"]["position"][2] = 1e30; },
                                 {"FinishPoint: the position's z is 1e+30, beyond +-1e+06"}}));

// The fog case changes FogEnd alone: 50 falls short of the FogStart of 110 that the level already
// has, so the message needs both numbers. The colour case puts one channel, 1.5, outside 0..1 and
// leaves the other two within it. A wrong mesh in the shell must be blamed on the template's own
// file and not on a level.
INSTANTIATE_TEST_SUITE_P(
    Looks, BrokenAssetsTest,
    ::testing::Values(BrokenCase{"UnknownMesh",
                                 "Scenes/Level01",
                                 SetField("Tanks/Tank1/Body/Model", "MeshRenderer", "Mesh", "Tnak"),
                                 {"Tanks/Tank1/Body/Model: MeshRenderer.Mesh 'Tnak' is not a mesh of the library"}},
                      BrokenCase{"UnknownMeshInTheShell",
                                 "Templates/Shell",
                                 SetField("Shell", "MeshRenderer", "Mesh", "Orb"),
                                 {"Shell: MeshRenderer.Mesh 'Orb' is not a mesh of the library"}},
                      BrokenCase{"FogEndingBeforeItStarts",
                                 "Scenes/Level01",
                                 SetField("Sun", "Environment", "FogEnd", 50.0),
                                 {"Sun: Environment.FogEnd (50) is not beyond FogStart (110)"}},
                      BrokenCase{"SkyColourOutOfRange",
                                 "Scenes/Level01",
                                 SetField("Sun", "Environment", "SkyZenith", json::array({0.2, 1.5, 0.3})),
                                 {"Sun: Environment.SkyZenith has a channel of 1.5, outside 0..1"}}));

// The settings cases count on 24 listed scenes with indices 0 to 23. Appending the boot scene
// therefore puts it at index 24. The loop case sets the level number to 24 + 1 = 25; level numbers
// start at 1, so this means scene index 24, one past the end. These two edits are lambdas because
// the object helpers expect a document with an "objects" list.
INSTANTIATE_TEST_SUITE_P(
    OtherFiles, BrokenAssetsTest,
    ::testing::Values(
        BrokenCase{"BootWithoutLevelService", "Scenes/Boot", RemoveRoot("LevelService"), {"(scene): no LevelService"}},
        BrokenCase{"ShellWithoutLight",
                   "Templates/Shell",
                   RemoveComponent("Shell/Light", "Light"),
                   {"Shell: the shell has no active Light"}},
        BrokenCase{"ShellWithoutRootRenderer",
                   "Templates/Shell",
                   RemoveComponent("Shell", "MeshRenderer"),
                   {"Shell: the shell has no MeshRenderer on its root"}},
        BrokenCase{"ShellGroundHitInactive",
                   "Templates/Shell",
                   SetObject("Shell/GroundHit", "active", false),
                   {"Shell: the shell has no active ParticleSystem (its ground hit)"}},
        BrokenCase{"LevelServiceTemplateEmpty",
                   "LevelService",
                   RemoveComponent("LevelService", "LevelService"),
                   {"LevelService: the template's root has no LevelService"}},
        BrokenCase{"BootSceneListedAsALevel",
                   "BuildSettings",
                   [](json& d) { d["fields"]["Scenes"].push_back("Scenes/Boot"); },
                   {"$.fields.Scenes[24]: 'Scenes/Boot' is the boot scene (the first of SceneList.json), not a level"}},
        BrokenCase{"LoopOutsideTheList",
                   "BuildSettings",
                   [](json& d) { d["fields"]["levelLoopFirstLevelNumber"] = d["fields"]["Scenes"].size() + 1; },
                   {"$.fields.levelLoopFirstLevelNumber: play loops to scene index 24, outside the 24 scenes"}}));

// The two lists disagree after the edit, and the blame goes to the file with the dangling entry,
// not to the one that was edited.
TEST(ValidatorTest, ASceneMissingFromTheSceneListIsBlamedOnTheBuildSettings) {
    AssetsCopy assets;
    // The last entry of the list is Level24, which the build settings still hold at index 23.
    assets.Edit("SceneList", [](json& d) { d["scenes"].erase(d["scenes"].size() - 1); });
    const std::vector<std::string> texts = Texts(Validate(assets.Root()));
    const std::string settings = (fs::canonical(assets.Root()) / "BuildSettings.json").string();
    // Stops here on any other count, because the next line reads the first element.
    ASSERT_EQ(texts.size(), 1u) << Joined(texts);
    EXPECT_EQ(texts[0], settings + ": $.fields.Scenes[23]: 'Scenes/Level24' is not listed in SceneList.json");
}

// A scene that does not load yields the loader's message and nothing else: the count of one shows
// that no missing-object problems are reported on top of it.
TEST(ValidatorTest, AFileTheLoaderRefusesIsReportedWithTheLoadersMessage) {
    AssetsCopy assets;
    assets.Edit("Scenes/Level03", SetField("Aim", "AimMarker", "Bogus", 1));
    const std::vector<std::string> texts = Texts(Validate(assets.Root()));
    const std::string file = (fs::canonical(assets.Root()) / "Scenes/Level03.json").string();
    ASSERT_EQ(texts.size(), 1u) << Joined(texts);
    // The index of the Aim object is left open, so the test does not depend on the order of the
    // roots in the level.
    EXPECT_EQ(texts[0].rfind(file + ": $.objects[", 0), 0u) << texts[0];
    EXPECT_NE(texts[0].find(".Bogus: unknown field 'Bogus'"), std::string::npos) << texts[0];
}

// Three faults in three files give four problems, because the unknown scene is reported twice:
// once for its entry in the build settings and once as an asset that is not found. The broken
// template and the faulty level add one each.
TEST(ValidatorTest, AMissingSceneAndABrokenTemplateAreReportedAndTheRestStillChecked) {
    AssetsCopy assets;
    assets.Edit("BuildSettings", [](json& d) { d["fields"]["Scenes"].push_back("Scenes/Level99"); });
    // Written directly, because Edit can only change a file that exists. Nothing in the test
    // refers to this template, so it has to be found by its place in the Templates folder. Its
    // empty object list breaks the rule of exactly one root.
    std::ofstream(assets.Root() / "Templates/Spare.json") << R"({"format": 1, "objects": []})";
    // An ordinary fault in another scene; its report proves that the checks go on after the files
    // that failed to load.
    assets.Edit("Scenes/Level02", RemoveComponent("Tanks/Tank2/Wreck", "Rigidbody"));
    const std::vector<std::string> texts = Texts(Validate(assets.Root()));
    const fs::path root = fs::canonical(assets.Root());
    // True if one and the same problem begins with the first text and contains the second. Testing
    // the two separately could match halves of different problems.
    const auto has = [&](const std::string& start, const std::string& part) {
        return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) {
            return t.rfind(start, 0) == 0 && t.find(part) != std::string::npos;
        });
    };
    EXPECT_TRUE(has((root / "BuildSettings.json").string() + ": $.fields.Scenes[24]: ", "not listed in SceneList.json"))
        << Joined(texts);
    EXPECT_TRUE(has("asset 'Scenes/Level99' not found", "")) << Joined(texts);
    EXPECT_TRUE(has((root / "Templates/Spare.json").string() + ": $.objects: ", "exactly one root")) << Joined(texts);
    EXPECT_TRUE(has((root / "Scenes/Level02.json").string() + ": Tanks/Tank2: ", "no Rigidbody")) << Joined(texts);
    // With the four lines found above, this count rules out a fifth problem caused by one of the
    // faults.
    EXPECT_EQ(texts.size(), 4u) << Joined(texts);
}

}  // namespace
}  // namespace barrage::testing
