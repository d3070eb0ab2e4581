// Broken data, case by case: each one is a copy of the shipped assets with one edit (or a broken input
// script or progress file), run through the headless game and, where a loader reads it, through that
// loader directly. Every case must end in a clear refusal (exit status 1, the reason on standard error)
// or a logged error while the game runs on, as docs/cli.md says; never a crash or a hang, and never a
// write over the player's progress.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "Code/VantrelCodeSubmodule/GameSettings/BuildSettings.hpp"
#include "engine/assets/SceneList.hpp"
#include "engine/assets/SceneLoader.hpp"
#include "engine/core/Errors.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/storage/KeyValueFormat.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "support/BarrageRun.hpp"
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
};

// What the loaders themselves are fed, with the reason they must refuse it with.
enum class Loader { None, Scene, Template, Settings, SceneList, InputScript, ProgressFile };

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
    /// The progress file the case breaks, from tests/data/bad/progress; empty: the good one stays.
    std::string brokenProgress;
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

BadDataCase ProgressCase(const char* name, const std::string& file, std::string reason) {
    return BadDataCase{name, [](Workspace&) {}, Outcome::Logged, std::move(reason), Loader::ProgressFile, {}, {}, file};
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
                    Replace(text, "\"levelLoopFirstLevelNumber\": 2", "\"levelLoopFirstLevelNumber\": 1e39");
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
                 barrage::testing::WriteFile(w.Progress(), ProgressAtIndex(5, 6));
             },
             Outcome::Logged, "Level index 98 is outside the 6 level scenes", Loader::None,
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
            if (c.loader == Loader::Scene) (void)loader.LoadSceneFile(LevelKey);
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
    if (!c.brokenProgress.empty())
        fs::copy_file(BadFile("progress/" + c.brokenProgress), w.Progress(), fs::copy_options::overwrite_existing);
    const std::string progressBefore = ReadText(w.Progress());
    std::vector<std::string> arguments = {"--headless",      "--assets", w.Assets().string(),   "--data-dir",
                                          w.Data().string(), "--frames", std::to_string(Frames)};
    c.edit(w);
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const std::string progressPlaced = ReadText(w.Progress());

    const barrage::testing::RunResult run = barrage::testing::RunBarrage(arguments);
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
    }

    if (c.brokenProgress.empty()) {
        EXPECT_EQ(ReadText(w.Progress()), progressPlaced) << "the player's progress was written over";
    } else {
        // Kept for inspection under the first free name, byte for byte.
        EXPECT_EQ(ReadText(fs::path(w.Progress()) += ".corrupt-1"), progressBefore);
        EXPECT_FALSE(fs::exists(fs::path(w.Progress()) += ".corrupt-2"));
        fs::copy_file(BadFile("progress/" + c.brokenProgress), w.Progress(), fs::copy_options::overwrite_existing);
    }
    ExpectLoaderRefuses(c, w);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadData, testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
