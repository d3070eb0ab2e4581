// Broken data, case by case: each one is a copy of the shipped assets with one edit (or a broken input
// script or progress file), run through the headless game and, where a loader reads it, through that
// loader directly. Every case must end in a clear refusal (exit status 1, the reason on standard error)
// or a logged error while the game runs on, as docs/cli.md says; never a crash or a hang, and never a
// write over the player's progress.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "Code/VantrelCodeSubmodule/GameSettings/BuildSettings.hpp"
#include "app/Validator.hpp"
#include "engine/assets/SceneList.hpp"
#include "engine/assets/SceneLoader.hpp"
#include "engine/core/Errors.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/storage/KeyValueFormat.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "support/BarrageRun.hpp"
#include "support/FileSizeCap.hpp"
#include "support/TestGame.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The boot scene opens the stored level after two seconds (120 frames); this leaves it time to run.
constexpr int Frames = 400;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Progress of a player at level 3 (index 2), written as the store writes it, so a run that stores the
// same values again leaves the bytes as they were.
std::string ProgressAtIndex(int index, int played) {
    return engine::storage::EncodeKeyValues(
        {{"LevelIndexToLoad", index}, {"LastStartedLevel", index}, {"TotalLevelsPlayed", played}});
}
const std::string GoodProgress = ProgressAtIndex(2, 3);

fs::path BadFile(const std::string& name) {
    return fs::path(TEST_DATA_DIR) / "data" / "bad" / name;
}

// A copy of the shipped assets, a data folder holding the player's progress, and edits on the copy.
class Workspace {
public:
    Workspace() : _root("bad-data") {
        fs::copy(barrage::testing::ShippedAssets(), Assets(), fs::copy_options::recursive);
        fs::create_directories(Data());
        barrage::testing::WriteFile(Progress(), GoodProgress);
    }

    fs::path Root() const { return _root.Path(); }
    fs::path Assets() const { return _root.Path() / "assets"; }
    fs::path Data() const { return _root.Path() / "data"; }
    fs::path Progress() const { return Data() / "progress.json"; }

    void EditText(const std::string& file, const std::function<void(std::string&)>& edit) const {
        std::string text = ReadText(Assets() / file);
        edit(text);
        barrage::testing::WriteFile(Assets() / file, text);
    }
    void EditJson(const std::string& file, const std::function<void(json&)>& edit) const {
        json document = json::parse(ReadText(Assets() / file));
        edit(document);
        barrage::testing::WriteFile(Assets() / file, document.dump(1));
    }

private:
    barrage::testing::TempFolder _root;
};

// The object of that name anywhere in a scene document; fails the test when there is none.
json& Object(json& document, const std::string& name) {
    std::vector<json*> open{&document["objects"]};
    while (!open.empty()) {
        json& list = *open.back();
        open.pop_back();
        for (json& object : list) {
            if (object["name"] == name) return object;
            if (object.contains("children")) open.push_back(&object["children"]);
        }
    }
    ADD_FAILURE() << "no object named " << name;
    static json none;
    return none;
}

json& Component(json& object, const std::string& type) {
    for (json& component : object["components"])
        if (component["type"] == type) return component;
    ADD_FAILURE() << "no " << type << " component on " << object["name"];
    static json none;
    return none;
}

// Level03 is the level the placed progress opens.
constexpr const char* Level = "Scenes/Level03.json";
constexpr const char* LevelKey = "Scenes/Level03";

void EditHero(const Workspace& w, const std::function<void(json&)>& edit) {
    w.EditJson(Level, [&](json& scene) { edit(Component(Object(scene, "Artillery"), "HeroSettings")); });
}

void Replace(std::string& text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

enum class Outcome {
    Refused,     // exit status 1, the reason on standard error
    Logged,      // exit status 0, an error line with the reason
    LoggedOnce,  // exit status 0, exactly one error line, with the reason
    Clean,       // exit status 0, no error line: the bad thing is coped with, as a user would want
    Plays,       // exit status 0: the game runs on what loaded, which only the validator can tell is wrong
};

// What becomes of the progress file placed in the data folder.
enum class Progress {
    Kept,      // byte for byte as placed
    SetAside,  // the broken one is kept as progress.json.corrupt-1, byte for byte
    Checked,   // replaced; the case's own check says what it must hold
};

// What the loaders themselves are fed, with the reason they must refuse it with.
enum class Loader { None, Scene, Template, Settings, SceneList, InputScript, ProgressFile, Validator };

struct BadDataCase {
    const char* name;
    /// The one edit, on the workspace's copy of the assets (or its progress).
    std::function<void(Workspace&)> edit;
    Outcome outcome;
    std::string reason;
    Loader loader = Loader::None;
    /// Beyond the assets, the data folder and the frames.
    std::vector<std::string> arguments;
    /// For Loader::InputScript: the script, from tests/data/bad/input.
    std::string input;
    /// The bytes of the broken progress file the case places; empty: the good one stays.
    std::string brokenProgress;
    Progress progress = Progress::Kept;
    /// Checks after the run, beyond the outcome and the progress.
    std::function<void(const Workspace&)> check;
    /// Run in a window (offscreen) rather than headless, for what only a window reads (the fonts).
    bool window = false;
    /// When set, the run may write files of at most this many bytes, like a disk that fills up.
    rlim_t fileSizeCap = 0;
};

void PrintTo(const BadDataCase& c, std::ostream* out) {
    *out << c.name;
}

using Edit = std::function<void(Workspace&)>;

BadDataCase Case(const char* name, Edit edit, Outcome outcome, std::string reason, Loader loader = Loader::None,
                 std::vector<std::string> arguments = {}) {
    return BadDataCase{name, std::move(edit), outcome, std::move(reason), loader, std::move(arguments), {}, {}};
}

BadDataCase LevelCase(const char* name, std::function<void(json&)> edit, std::string reason) {
    return Case(
        name, [edit](Workspace& w) { w.EditJson(Level, edit); }, Outcome::Logged, std::move(reason), Loader::Scene);
}

BadDataCase HeroCase(const char* name, std::function<void(json&)> edit, std::string reason) {
    return Case(
        name, [edit](Workspace& w) { EditHero(w, edit); }, Outcome::Logged, std::move(reason), Loader::Scene);
}

BadDataCase LevelTextCase(const char* name, std::string from, std::string to, std::string reason) {
    return Case(
        name, [from, to](Workspace& w) { w.EditText(Level, [&](std::string& text) { Replace(text, from, to); }); },
        Outcome::Logged, std::move(reason), Loader::Scene);
}

// A level that loads but cannot work: the game plays on it; the validator names the field.
BadDataCase ValidatorCase(const char* name, std::function<void(json&)> edit, std::string reason) {
    return Case(
        name, [edit](Workspace& w) { w.EditJson(Level, edit); }, Outcome::Plays, std::move(reason), Loader::Validator);
}

BadDataCase SettingsCase(const char* name, std::function<void(json&)> fields, std::string reason,
                         Loader loader = Loader::Settings) {
    return Case(
        name, [fields](Workspace& w) { w.EditJson("BuildSettings.json", [&](json& s) { fields(s["fields"]); }); },
        Outcome::Logged, std::move(reason), loader);
}

BadDataCase ScriptCase(const char* name, const std::string& file, std::string reason) {
    return BadDataCase{name,
                       [](Workspace&) {},
                       Outcome::Refused,
                       std::move(reason),
                       Loader::InputScript,
                       {"--input", BadFile("input/" + file).string()},
                       file,
                       {}};
}

BadDataCase ProgressTextCase(const char* name, std::string text, std::string reason) {
    return BadDataCase{name, [](Workspace&) {}, Outcome::Logged,   std::move(reason), Loader::ProgressFile, {},
                       {},   std::move(text),   Progress::SetAside};
}

BadDataCase ProgressCase(const char* name, const std::string& file, std::string reason) {
    return ProgressTextCase(name, ReadText(BadFile("progress/" + file)), std::move(reason));
}

// Something odd in the data folder (a leftover, a link, a FIFO) that the run must cope with.
BadDataCase DataFolderCase(const char* name, Edit edit, Outcome outcome, std::string reason, Progress progress,
                           std::function<void(const Workspace&)> check = {}, std::vector<std::string> arguments = {}) {
    BadDataCase c = Case(name, std::move(edit), outcome, std::move(reason), Loader::None, std::move(arguments));
    c.progress = progress;
    c.check = std::move(check);
    return c;
}

// A file outside the game's own folders that a leftover or a link points at: it must stay untouched.
fs::path OthersFile(const Workspace& w) {
    return w.Root() / "someone-elses-file";
}
const std::string OthersText = "not the game's to write";

void MakeLeftover(const Workspace& w, const std::function<void(const fs::path&)> make) {
    barrage::testing::WriteFile(OthersFile(w), OthersText);
    make(w.Data() / "progress.json.tmp");
}

void ExpectOthersFileUntouched(const Workspace& w) {
    EXPECT_EQ(ReadText(OthersFile(w)), OthersText);
}

// The three stored values, read back through the store.
void ExpectStored(const Workspace& w, int index, int played) {
    const engine::storage::KeyValueStore store(w.Progress());
    EXPECT_EQ(store.GetInt("LevelIndexToLoad", -99), index);
    EXPECT_EQ(store.GetInt("TotalLevelsPlayed", -99), played);
}

// A set-aside copy of what was not a regular file, under the first free name.
void ExpectSetAsideOddFile(const Workspace& w) {
    EXPECT_NE(fs::symlink_status(fs::path(w.Progress()) += ".corrupt-1").type(), fs::file_type::not_found);
    ExpectStored(w, 0, 1);
}

std::vector<BadDataCase> Cases() {
    return {
        // Scene files, opened from the stored progress: the load is refused and logged, and the player
        // stays where they were.
        Case(
            "TruncatedScene", [](Workspace& w) { w.EditText(Level, [](std::string& t) { t.resize(t.size() / 2); }); },
            Outcome::Logged, "Level03.json: $: invalid JSON at byte", Loader::Scene),
        LevelTextCase("InvalidJsonScene", "\"format\": 1,", "\"format\": 1,,", "invalid JSON at byte"),
        HeroCase(
            "WrongFieldType", [](json& hero) { hero["SpeedMove"] = "fast"; },
            "SpeedMove: expected a number, found a string"),
        LevelCase(
            "UnknownComponent",
            [](json& scene) {
                Object(scene, "Artillery")["components"].push_back({{"type", "Catapult"}});
            },
            "unknown component type 'Catapult'"),
        HeroCase(
            "UnknownField", [](json& hero) { hero["Bogus"] = 1; }, "unknown field 'Bogus'"),
        HeroCase(
            "KeyHoldingANul", [](json& hero) { hero[std::string("Bo\0gus", 6)] = 1; }, "unknown field 'Bo\\u0000gus'"),
        HeroCase(
            "DanglingReference",
            [](json& hero) {
                hero["GameOverCollider"] = {{"ref", 9999}};
            },
            "GameOverCollider: no object of this file has the id 9999"),
        HeroCase(
            "ReferenceOfTheWrongShape",
            [](json& hero) {
                hero["GameOverCollider"] = {{"ref", "5"}};
            },
            "must be an object id"),
        Case(
            "TemplateThatNamesItself",
            [](Workspace& w) {
                w.EditJson("Templates/Shell.json", [](json& shell) {
                    shell["objects"][0]["components"].push_back(
                        {{"type", "HeroSettings"}, {"Bomb", "Templates/Shell"}});
                });
            },
            Outcome::Logged, "the template 'Templates/Shell' reaches itself", Loader::Template),
        // Each template's HeroSettings names the next, 4,200 deep: loaded one inside the other.
        Case(
            "TemplateChainThousandsDeep",
            [](Workspace& w) {
                json shell = json::parse(ReadText(w.Assets() / "Templates" / "Shell.json"));
                shell["objects"][0]["components"].push_back({{"type", "HeroSettings"}});
                for (int i = 0; i < 4200; ++i) {
                    shell["objects"][0]["components"].back()["Bomb"] = "Templates/Chain" + std::to_string(i + 1);
                    barrage::testing::WriteFile(w.Assets() / "Templates" / ("Chain" + std::to_string(i) + ".json"),
                                                shell.dump());
                }
                EditHero(w, [](json& hero) { hero["Bomb"] = "Templates/Chain0"; });
            },
            Outcome::Logged, "the chain of templates is deeper than 64 files: Scenes/Level03 -> Templates/Chain0",
            Loader::Scene),
        Case(
            "LevelWithoutHeroSettings",
            [](Workspace& w) {
                w.EditJson(Level, [](json& scene) {
                    json& components = Object(scene, "Artillery")["components"];
                    components.erase(components.begin());
                });
            },
            Outcome::LoggedOnce, "Level 'Level03' cannot be set up: it has no active HeroSettings"),
        Case(
            "TankWithoutItsParts",
            [](Workspace& w) { w.EditJson(Level, [](json& scene) { Object(scene, "Tank1").erase("children"); }); },
            Outcome::Logged, "Tank 'Tanks/Tank1' is left out of the level"),
        LevelCase(
            "FloatBeyondItsRange",
            [](json& scene) { Component(Object(scene, "Tank1"), "TankSettings")["SpeedMove"] = 1e39; },
            "SpeedMove: the number 1e+39 is outside the range of a float"),
        // Particle counts that would take seconds and gigabytes, and a rate beyond an int.
        LevelCase(
            "ParticleBurstAtTheTopOfAnInt",
            [](json& scene) {
                json& confetti = Component(Object(scene, "Confetti"), "ParticleSystem");
                confetti["Main"]["maxParticles"] = 2147483647;
                confetti["Emission"]["bursts"] = {{{"time", 0.0}, {"count", 2147483647}}};
            },
            "Emission.bursts[0].count: must be from 0 to 100000, not 2147483647"),
        LevelCase(
            "ParticleRateBeyondAnInt",
            [](json& scene) {
                Component(Object(scene, "Confetti"), "ParticleSystem")["Emission"]["rateOverTime"] = 1e30;
            },
            "Emission.rateOverTime: must be from 0 to 100000.0"),
        LevelTextCase("NumberBeyondADouble", "\"SpeedMove\": 30.0", "\"SpeedMove\": 1e400", "number overflow"),
        LevelTextCase("NotANumber", "\"SpeedMove\": 30.0", "\"SpeedMove\": NaN", "invalid JSON at byte"),
        // The same kind of file opened first, with --scene: the run is refused.
        Case("FirstSceneRefused", [](Workspace& w) { EditHero(w, [](json& hero) { hero["Bogus"] = 1; }); },
             Outcome::Refused, "unknown field 'Bogus'", Loader::None, {"--scene", "Level03"}),
        // Settings assets and the scene list.
        Case(
            "SettingsIntegerBeyondItsRange",
            [](Workspace& w) {
                w.EditText("BuildSettings.json", [](std::string& text) {
                    Replace(text, "\"levelLoopFirstLevelNumber\": 7", "\"levelLoopFirstLevelNumber\": 1e39");
                });
            },
            Outcome::Logged, "levelLoopFirstLevelNumber: expected a whole number", Loader::Settings),
        SettingsCase(
            "SettingsWrongType", [](json& fields) { fields["Scenes"] = "Scenes/Level01"; },
            "Scenes: expected an array, found a string"),
        SettingsCase(
            "EmptyLevelList", [](json& fields) { fields["Scenes"] = json::array(); }, "level scenes", Loader::None),
        Case("LoopLevelOutsideTheList",
             [](Workspace& w) {
                 w.EditJson("BuildSettings.json", [](json& s) { s["fields"]["levelLoopFirstLevelNumber"] = 99; });
                 // At the last level, so that winning it asks for the loop level: the click on "next" is
                 // logged with the reason, and the game plays on.
                 barrage::testing::WriteFile(w.Progress(), ProgressAtIndex(23, 24));
             },
             Outcome::Logged, "Level index 98 is outside the 24 level scenes", Loader::None,
             {"--autoplay", "--levels", "1", "--frames", "4000"}),
        Case(
            "EmptySceneList",
            [](Workspace& w) { w.EditJson("SceneList.json", [](json& list) { list["scenes"] = json::array(); }); },
            Outcome::Refused, "SceneList.json: $.scenes: the list is empty"),
        Case(
            "SceneListedTwice",
            [](Workspace& w) {
                w.EditJson("SceneList.json", [](json& list) { list["scenes"].push_back("Scenes/Level01"); });
            },
            Outcome::Refused, "is listed twice", Loader::SceneList),
        // Asset keys that would leave the assets folder.
        HeroCase(
            "KeyWithDotDot", [](json& hero) { hero["Bomb"] = "Templates/../Templates/Shell"; },
            "it contains a '..' part"),
        Case(
            "AbsoluteKey",
            [](Workspace& w) {
                EditHero(w, [&](json& hero) { hero["Bomb"] = (w.Assets() / "Templates" / "Shell").string(); });
            },
            Outcome::Logged, "it is an absolute path", Loader::Scene),
        Case(
            "LinkLeavingTheAssets",
            [](Workspace& w) {
                fs::create_directories(w.Root() / "elsewhere");
                fs::copy_file(w.Assets() / "Templates" / "Shell.json", w.Root() / "elsewhere" / "Shell.json");
                fs::create_symlink(w.Root() / "elsewhere" / "Shell.json", w.Assets() / "Templates" / "Outside.json");
                EditHero(w, [](json& hero) { hero["Bomb"] = "Templates/Outside"; });
            },
            Outcome::Logged, "lies outside the assets folder", Loader::Scene),
        Case("SceneArgumentLeavingTheAssets", [](Workspace&) {}, Outcome::Refused, "it contains a '..' part",
             Loader::None, {"--scene", "Scenes/../../etc/passwd"}),
        // Input scripts.
        ScriptCase("InputTruncated", "truncated.json", "invalid JSON"),
        ScriptCase("InputUnknownField", "unknown-field.json", "$[1].jump: unknown field"),
        ScriptCase("InputHoldAndRelease", "hold-and-release.json", "$[0]: a step cannot both hold and release"),
        ScriptCase("InputNumberBeyondADouble", "number-beyond-double.json", "invalid JSON"),
        ScriptCase("InputHugeAxis", "huge-axis.json", "$[0].mouse[1]: must be a finite number"),
        ScriptCase("InputStepsNotAnArray", "steps-not-an-array.json", "$.steps: must be an array of steps"),
        ScriptCase("InputZeroFrames", "zero-frames.json", "$[0].frames: must be a whole number from 1"),
        ScriptCase("InputNegativeSeed", "negative-seed.json", "$.seed: must be a whole number of 0 or more"),
        ScriptCase("InputMissing", "no-such-script.json", "cannot be read"),
        // Progress files: set aside (kept byte for byte), logged, and the game starts from the beginning.
        ProgressCase("ProgressGarbage", "garbage.bin", "is unusable (not JSON"),
        ProgressCase("ProgressTruncated", "truncated.json", "is unusable (not JSON"),
        ProgressCase("ProgressNumberBeyondADouble", "number-beyond-double.json", "is unusable (not JSON"),
        ProgressCase("ProgressEditedValues", "edited-values.json", "is unusable (checksum mismatch"),
        ProgressTextCase("ProgressNestedSixtyThousandDeep",
                         R"({"checksum": "0", "format": 1, "values": {"LevelIndexToLoad": )" + std::string(60000, '[') +
                             std::string(60000, ']') + "}}",
                         "nested deeper than 256 levels"),
        ProgressCase("ProgressDuplicateKey", "duplicate-key.json", "the key 'format' appears twice"),
        ProgressCase("ProgressNulThenGarbage", "nul-then-garbage.json", "a NUL byte"),
        ScriptCase("InputDuplicateKey", "duplicate-key.json", "$[0].frames: the key 'frames' appears twice"),
        ScriptCase("InputNulThenGarbage", "nul-then-garbage.json", "a NUL byte"),
        // The data folder: leftovers of earlier sessions, links and things that are no files. The run
        // ends with its usual save, which must succeed.
        DataFolderCase(
            "LeftoverTemporaryFolder",
            [](Workspace& w) { MakeLeftover(w, [](const fs::path& tmp) { fs::create_directories(tmp / "x"); }); },
            Outcome::Clean, "", Progress::Kept),
        DataFolderCase(
            "LeftoverTemporaryReadOnly",
            [](Workspace& w) {
                MakeLeftover(w, [](const fs::path& tmp) {
                    barrage::testing::WriteFile(tmp, "half a save");
                    fs::permissions(tmp, fs::perms::owner_read);
                });
            },
            Outcome::Clean, "", Progress::Kept),
        DataFolderCase(
            "LeftoverTemporaryLinkingElsewhere",
            [](Workspace& w) { MakeLeftover(w, [&](const fs::path& tmp) { fs::create_symlink(OthersFile(w), tmp); }); },
            Outcome::Clean, "", Progress::Kept, ExpectOthersFileUntouched),
        DataFolderCase(
            "ProgressIsALink",
            [](Workspace& w) {
                fs::create_directories(w.Root() / "elsewhere");
                fs::rename(w.Progress(), w.Root() / "elsewhere" / "progress.json");
                fs::create_symlink(w.Root() / "elsewhere" / "progress.json", w.Progress());
            },
            Outcome::Clean, "", Progress::Kept, [](const Workspace& w) { EXPECT_TRUE(fs::is_symlink(w.Progress())); }),
        DataFolderCase(
            "ProgressIsAFifo",
            [](Workspace& w) {
                fs::remove(w.Progress());
                ASSERT_EQ(::mkfifo(w.Progress().c_str(), 0644), 0);
            },
            Outcome::Logged, "is not a regular file", Progress::Checked, ExpectSetAsideOddFile),
        DataFolderCase(
            "ProgressLinksToDevZero",
            [](Workspace& w) {
                fs::remove(w.Progress());
                fs::create_symlink("/dev/zero", w.Progress());
            },
            Outcome::Logged, "is not a regular file", Progress::Checked, ExpectSetAsideOddFile),
        Case("InputIsAFifo", [](Workspace& w) { ASSERT_EQ(::mkfifo((w.Root() / "fifo").c_str(), 0644), 0); },
             Outcome::Refused, "is not a regular file", Loader::None, {"--input", "{root}/fifo"}),
        Case("InputIsDevZero", [](Workspace&) {}, Outcome::Refused, "is not a regular file", Loader::None,
             {"--input", "/dev/zero"}),
        // The player's level number at the top of its range: winning a level keeps it there.
        DataFolderCase(
            "LevelsPlayedAtItsMaximum",
            [](Workspace& w) {
                barrage::testing::WriteFile(w.Progress(), ProgressAtIndex(2, std::numeric_limits<int>::max()));
            },
            Outcome::Clean, "", Progress::Checked,
            [](const Workspace& w) { ExpectStored(w, 3, std::numeric_limits<int>::max()); },
            {"--autoplay", "--levels", "1", "--frames", "4000"}),
        // Levels that load but cannot work.
        [] {
            BadDataCase c = Case(
                "BootSceneListedAsALevel",
                [](Workspace& w) {
                    w.EditJson("BuildSettings.json", [](json& s) { s["fields"]["Scenes"].push_back("Scenes/Boot"); });
                    barrage::testing::WriteFile(w.Progress(), ProgressAtIndex(6, 7));
                },
                Outcome::Plays, "'Scenes/Boot' is the boot scene (the first of SceneList.json), not a level",
                Loader::Validator);
            c.progress = Progress::Checked;
            return c;
        }(),
        ValidatorCase(
            "TankOfScaleZero",
            [](json& scene) {
                Object(scene, "Tank1")["transform"]["scale"] = {0.0, 0.0, 0.0};
            },
            "Tanks/Tank1: the tank's scale (0, 0, 0) is 0 along an axis"),
        ValidatorCase(
            "AimAreaOfNoSize",
            [](json& scene) {
                json& aim = Component(Object(scene, "Aim"), "AimMarker");
                aim["ClampPosX"] = -26.0;
                aim["ClampPosZ"] = 0.0;
            },
            "Aim: AimMarker.ClampPosX is -26: the aim area needs a size above 0"),
        ValidatorCase(
            "NarrowestRingAboveTheDefault",
            [](json& scene) { Component(Object(scene, "Artillery"), "HeroSettings")["MinScaleAim"] = 15.0; },
            "HeroSettings.MinScaleAim 15 is above DefaultScaleAim"),
        ValidatorCase(
            "TankPositionAndSpeedBeyondAnyLevel",
            [](json& scene) {
                json& tank = Object(scene, "Tank1");
                tank["transform"]["position"][0] = 1e30;
                Component(tank, "TankSettings")["SpeedMove"] = 3e38;
            },
            "Tanks/Tank1: the position's x is 1e+30, beyond +-1e+06"),
        // Command-line values that would be ignored, would stop time or would lose what they ask for.
        Case("EmptyDataDir", [](Workspace&) {}, Outcome::Refused, "--data-dir needs a value, got an empty one",
             Loader::None, {"--data-dir", ""}),
        Case("EmptyInput", [](Workspace&) {}, Outcome::Refused, "--input needs a value, got an empty one", Loader::None,
             {"--input", ""}),
        Case("EmptyAssets", [](Workspace&) {}, Outcome::Refused, "--assets needs a value, got an empty one",
             Loader::None, {"--assets", ""}),
        Case("EmptyScene", [](Workspace&) {}, Outcome::Refused, "--scene needs a value, got an empty one", Loader::None,
             {"--scene", ""}),
        Case("EmptyTrace", [](Workspace&) {}, Outcome::Refused, "--trace needs a value, got an empty one", Loader::None,
             {"--trace", ""}),
        Case("EmptyRecord", [](Workspace&) {}, Outcome::Refused, "--record needs a value, got an empty one",
             Loader::None, {"--record", ""}),
        Case("FrameTimeZeroAsAFloat", [](Workspace&) {}, Outcome::Refused, "--dt needs a frame time above 0",
             Loader::None, {"--dt", "1e-46"}),
        Case("FrameTimeZeroAsAFloatFromADouble", [](Workspace&) {}, Outcome::Refused, "--dt needs a frame time above 0",
             Loader::None, {"--dt", "1e-300"}),
        Case("TraceOnAFullDisk", [](Workspace&) {}, Outcome::Refused,
             "cannot write the trace file /dev/full: the write failed", Loader::None, {"--trace", "/dev/full"}),
        Case("ScreenshotWithoutAWindow", [](Workspace&) {}, Outcome::Refused, "--screenshot needs a window",
             Loader::None, {"--screenshot", "{root}/shot.png"}),
        Case("SceneThatIsATemplate", [](Workspace&) {}, Outcome::Refused, "'Templates/Shell' is a template",
             Loader::None, {"--scene", "Templates/Shell"}),
        Case("MissingAssetsFolder", [](Workspace&) {}, Outcome::Refused, "/nowhere does not exist", Loader::None,
             {"--assets", "{root}/nowhere"}),
        DataFolderCase(
            "SceneNameNotUtf8WithATrace",
            [](Workspace& w) { fs::copy_file(w.Assets() / Level, w.Assets() / "Scenes" / "L\xff.json"); },
            Outcome::Clean, "", Progress::Kept,
            [](const Workspace& w) {
                const auto trace = barrage::testing::ReadTrace(w.Root() / "trace.jsonl");
                ASSERT_FALSE(trace.empty());
                EXPECT_EQ(trace.back()["scene"], "L\xef\xbf\xbd");
            },
            {"--scene", "L\xff", "--trace", "{root}/trace.jsonl"}),
        // The disk fills up while a session is recorded: the recording stops, the game goes on, and the
        // file keeps the last whole recording.
        [] {
            BadDataCase c = DataFolderCase(
                "RecordingOnAFullDisk", [](Workspace&) {}, Outcome::Logged, "cannot write the recording",
                Progress::Checked,
                [](const Workspace& w) {
                    // A whole script as of the last write that went in (one every 600 frames).
                    EXPECT_EQ(engine::InputScript::Load(w.Root() / "rec.json").TotalFrames() % 600, 0);
                    EXPECT_FALSE(fs::exists(w.Root() / "rec.json.part"));
                    ExpectStored(w, 3, 4);
                },
                {"--autoplay", "--levels", "1", "--frames", "4000", "--record", "{root}/rec.json"});
            c.fileSizeCap = 2048;
            return c;
        }(),
        // A half-copied assets folder: the font is cut short.
        [] {
            BadDataCase c = Case(
                "FontCutShort", [](Workspace& w) { fs::resize_file(w.Assets() / "fonts" / "DejaVuSans.ttf", 200000); },
                Outcome::Refused, "DejaVuSans.ttf: the glyf table");
            c.window = true;
            return c;
        }(),
    };
}

std::vector<std::string> ErrorLines(const std::string& standardError) {
    std::vector<std::string> lines;
    std::istringstream in(standardError);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("[error] ", 0) == 0) lines.push_back(line);
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += "\n  " + line;
    return text;
}

// The loader the case names, fed the broken file directly; it must refuse with the reason.
void ExpectLoaderRefuses(const BadDataCase& c, const Workspace& w) {
    using Code::VantrelCodeSubmodule::GameSettings::BuildSettings;
    if (c.loader == Loader::None) return;
    if (c.loader == Loader::Validator) {
        std::ostringstream report;
        EXPECT_EQ(barrage::app::RunValidate(w.Assets(), report), 1);
        EXPECT_NE(report.str().find(c.reason), std::string::npos) << report.str();
        return;
    }
    if (c.loader == Loader::ProgressFile) {
        engine::LogCapture log;
        const engine::storage::KeyValueStore store(w.Progress());
        EXPECT_FALSE(store.HasKey("LevelIndexToLoad"));
        EXPECT_TRUE(log.Contains(c.reason)) << "the store logged:" << (log.Lines().empty() ? "" : log.Lines()[0].text);
        return;
    }
    try {
        if (c.loader == Loader::InputScript) {
            (void)engine::InputScript::Load(BadFile("input/" + c.input));
        } else if (c.loader == Loader::SceneList) {
            (void)engine::assets::SceneList::Load(engine::assets::AssetPaths(w.Assets()));
        } else {
            barrage::testing::TestGame game(w.Assets(), w.Data());
            auto& loader = game.Engine().Loader();
            // A scene's field values are checked as it is built.
            if (c.loader == Loader::Scene) (void)loader.BuildInto(LevelKey, game.Scenes().CreateScene("Refused"));
            if (c.loader == Loader::Template) (void)loader.LoadPrefab("Templates/Shell");
            if (c.loader == Loader::Settings) (void)loader.LoadSettings<BuildSettings>("BuildSettings");
        }
        ADD_FAILURE() << "the loader accepted the file";
    } catch (const engine::DataError& error) {
        EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
    }
}

class BadData : public testing::TestWithParam<BadDataCase> {};

TEST_P(BadData, IsRefusedOrLoggedWithoutCrashHangOrLostProgress) {
    const BadDataCase& c = GetParam();
    Workspace w;
    if (!c.brokenProgress.empty()) barrage::testing::WriteFile(w.Progress(), c.brokenProgress);
    const std::string progressBefore = ReadText(w.Progress());
    std::vector<std::string> arguments = {"--assets",        w.Assets().string(), "--data-dir",
                                          w.Data().string(), "--frames",          std::to_string(Frames)};
    if (c.window)
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    else
        arguments.insert(arguments.begin(), "--headless");
    c.edit(w);
    for (std::string argument : c.arguments) {
        if (argument.starts_with("{root}")) argument.replace(0, 6, w.Root().string());
        arguments.push_back(std::move(argument));
    }
    // Read only when it is a file: a FIFO would block the reader.
    const std::string progressPlaced = c.progress == Progress::Kept ? ReadText(w.Progress()) : "";

    std::optional<barrage::testing::FileSizeCap> cap;
    if (c.fileSizeCap != 0) cap.emplace(c.fileSizeCap);
    const barrage::testing::RunResult run = barrage::testing::RunBarrage(arguments);
    cap.reset();
    const std::vector<std::string> errors = ErrorLines(run.errors);
    ASSERT_TRUE(run.exitCode == 0 || run.exitCode == 1) << "exit " << run.exitCode << ":\n" << run.errors;
    switch (c.outcome) {
        case Outcome::Refused:
            EXPECT_EQ(run.exitCode, 1) << run.errors;
            EXPECT_NE(run.errors.find("barrage: "), std::string::npos) << run.errors;
            EXPECT_NE(run.errors.find(c.reason), std::string::npos) << run.errors;
            break;
        case Outcome::LoggedOnce:
            EXPECT_EQ(errors.size(), 1u) << Joined(errors);
            [[fallthrough]];
        case Outcome::Logged: {
            EXPECT_EQ(run.exitCode, 0) << run.errors;
            bool named = false;
            for (const auto& line : errors) named = named || line.find(c.reason) != std::string::npos;
            EXPECT_TRUE(named) << "no error line names '" << c.reason << "':" << Joined(errors);
            break;
        }
        case Outcome::Clean:
            EXPECT_EQ(run.exitCode, 0) << run.errors;
            EXPECT_TRUE(errors.empty()) << Joined(errors);
            break;
        case Outcome::Plays:
            EXPECT_EQ(run.exitCode, 0) << run.errors;
            break;
    }

    switch (c.progress) {
        case Progress::Kept:
            EXPECT_EQ(ReadText(w.Progress()), progressPlaced) << "the player's progress was written over";
            break;
        case Progress::SetAside:
            // Kept for inspection under the first free name, byte for byte.
            EXPECT_EQ(ReadText(fs::path(w.Progress()) += ".corrupt-1"), progressBefore);
            EXPECT_FALSE(fs::exists(fs::path(w.Progress()) += ".corrupt-2"));
            barrage::testing::WriteFile(w.Progress(), c.brokenProgress);
            break;
        case Progress::Checked:
            break;
    }
    if (c.check) c.check(w);
    ExpectLoaderRefuses(c, w);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadData, testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
