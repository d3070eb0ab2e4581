// The fuzzing targets: each feeds one untrusted text to a loader the way the game does and returns the
// refusal, or nothing when the text was accepted. Anything else (a crash, a sanitizer report, an
// exception other than engine::DataError) is a bug. Shared by the libFuzzer harnesses under fuzz/ and
// the regression tests that replay what they found, so both run exactly the same code; header-only
// because the test executables link the engine libraries but not fuzz/.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/GameSession.hpp"
#include "engine/assets/ComponentRegistry.hpp"
#include "engine/assets/JsonReader.hpp"
#include "engine/assets/SceneBuilder.hpp"
#include "engine/assets/SceneDocument.hpp"
#include "engine/assets/SceneLoader.hpp"
#include "engine/assets/SettingsReader.hpp"
#include "engine/core/Errors.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/runtime/Engine.hpp"
#include "engine/storage/KeyValueFormat.hpp"

namespace barrage::fuzz {

/// What a target made of one input: the refusal text, or nothing when the input was accepted.
using Refusal = std::optional<std::string>;

/// The name the targets give their input in refusals.
inline constexpr const char* InputName = "fuzz-input.json";

/// Scene, template and settings files, with every game type registered. A scene or template is
/// parsed, then built unwoken under an inactive object of a scratch scene, as the loader checks a template
/// before any of it goes live; a file with a top-level "type" is read as a settings asset of the
/// registered asset type it names. Templates that fields name come from `assets`. One instance at a
/// time: it owns an Engine, whose modules some components reach while their fields are read. Nothing
/// is written to `dataFolder`, as no component wakes.
class SceneFileTarget {
public:
    SceneFileTarget(const std::filesystem::path& assets, const std::filesystem::path& dataFolder)
        : _scratchScene(_scratch.CreateScene("FuzzScratch")) {
        engine::Log::SetConsoleEnabled(false);
        app::RegisterAllTypes(_registry);
        _engine = std::make_unique<engine::Engine>(engine::EngineOptions{assets, dataFolder}, _registry);
    }

    Refusal Run(std::string_view text) {
        try {
            const nlohmann::json root = engine::assets::ParseJson(text, InputName);
            if (root.is_object() && root.contains("type")) return ReadSettings(root);
            const engine::assets::SceneDocument document =
                engine::assets::ParseSceneDocument("Fuzz/Input", InputName, text, _registry);
            engine::SceneObject& holder = _scratchScene.CreateObject("Holder");
            holder.SetActive(false);
            engine::assets::SceneBuilder builder(document, _engine->Loader());
            try {
                builder.Build(_scratchScene, &holder.GetTransform());
            } catch (...) {
                Discard(holder);
                throw;
            }
            Discard(holder);
            return std::nullopt;
        } catch (const engine::DataError& error) {
            return error.what();
        }
    }

private:
    Refusal ReadSettings(const nlohmann::json& root) {
        const nlohmann::json& name = root["type"];
        const engine::assets::AssetType* type =
            name.is_string() ? _registry.FindAsset(name.get<std::string>()) : nullptr;
        // The loader always asks for a type; an unknown name stands for a file read as the wrong one.
        if (!type) type = _registry.FindAsset("BuildSettings");
        (void)engine::assets::ReadSettingsAsset(root, InputName, *type, _engine->Loader());
        return std::nullopt;
    }

    void Discard(engine::SceneObject& holder) {
        _scratch.DestroyImmediate(holder);
        _scratch.EndOfFrame();
    }

    engine::assets::ComponentRegistry _registry;
    std::unique_ptr<engine::Engine> _engine;
    engine::SceneManager _scratch;
    engine::Scene& _scratchScene;
};

/// Input scripts: parsed, then an accepted script is played for up to PlayedFrames frames, checking
/// what the player relies on: a press only while held, keys and clicks on a step's first frame only,
/// and the script ending after exactly its total frame count.
inline Refusal RunInputScript(std::string_view text) {
    constexpr int PlayedFrames = 4096;
    engine::InputScript script;
    try {
        script = engine::InputScript::Parse(std::string(text), InputName);
    } catch (const engine::DataError& error) {
        return error.what();
    }
    const int total = script.TotalFrames();
    if (total < 0) throw std::logic_error("the script's total frame count is negative");
    engine::ScriptedInput input(script);
    int played = 0;
    for (const engine::InputStep& step : script.steps) {
        for (int i = 0; i < step.frames && played < PlayedFrames; ++i, ++played) {
            if (input.Finished()) throw std::logic_error("the script ended before its total frame count");
            const engine::InputFrame next = input.NextFrame();
            if (next.pointerPressed && !next.pointerHeld) throw std::logic_error("a press without the pointer held");
            const bool once = !next.keysDown.empty() || !next.click.empty() || next.pointerReleased;
            if (i > 0 && once) throw std::logic_error("a key, click or release repeated after a step's first frame");
            if (i == 0 && next.keysDown != step.frame.keysDown) throw std::logic_error("a step's keys were not sent");
        }
        if (played == PlayedFrames) break;
    }
    if (total <= PlayedFrames && !input.Finished()) throw std::logic_error("the script runs past its total");
    return std::nullopt;
}

/// Progress files: decoded, and accepted values must survive an encode and decode unchanged.
inline Refusal RunProgressFile(std::string_view text) {
    const engine::storage::DecodedValues decoded = engine::storage::DecodeKeyValues(text);
    if (!decoded.values) {
        if (decoded.error.empty()) throw std::logic_error("a refusal without a reason");
        return decoded.error;
    }
    const engine::storage::DecodedValues again =
        engine::storage::DecodeKeyValues(engine::storage::EncodeKeyValues(*decoded.values));
    if (!again.values || *again.values != *decoded.values)
        throw std::logic_error("accepted values do not survive a save: " + again.error);
    return std::nullopt;
}

}  // namespace barrage::fuzz
