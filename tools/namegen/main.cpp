// namegen: rewrites the name enums of Code/Game/UtilityEnums (CameraName, EffectName, Layers) from the
// name lists in assets/NamesSettings.json and the physics layers in assets/Layers.json. Run it after
// editing either file; the tests compare its output with the committed sources byte for byte.
//
//   namegen [--assets DIR] [--root DIR]
//
// --assets is the assets folder to read (default: the project's), --root the project root that the
// files are written under (default: the project's). Exit status 0 on success, 1 with the reason on
// standard error.
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "Code/VantrelCodeSubmodule/GameSettings/NamesSettings.hpp"
#include "app/GameSession.hpp"
#include "engine/assets/AssetPaths.hpp"
#include "engine/assets/ComponentRegistry.hpp"
#include "engine/assets/JsonReader.hpp"
#include "engine/assets/SceneLoader.hpp"
#include "engine/core/Errors.hpp"

namespace fs = std::filesystem;
using Code::VantrelCodeSubmodule::GameSettings::NamesSettings;

namespace {

constexpr const char* Usage = "usage: namegen [--assets DIR] [--root DIR]";

struct Options {
    fs::path assets = fs::path(BARRAGE_SOURCE_DIR) / "assets";
    fs::path root = BARRAGE_SOURCE_DIR;
};

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        if (name != "--assets" && name != "--root")
            throw engine::ArgumentError("unknown option '" + std::string(name) + "'; " + Usage);
        if (i + 1 >= argc || std::string_view(argv[i + 1]).empty())
            throw engine::ArgumentError("option " + std::string(name) + " needs a folder; " + Usage);
        (name == "--assets" ? options.assets : options.root) = argv[++i];
    }
    return options;
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw engine::DataError(file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The physics layers, number to name: {"layers": {"0": "Default", ...}}.
std::map<int, std::string> ReadLayers(const fs::path& file) {
    const nlohmann::json document = engine::assets::ParseJson(ReadText(file), file.string());
    const auto layers = document.find("layers");
    if (layers == document.end() || !layers->is_object())
        throw engine::DataError(file.string() + ": /layers: must be an object of layer number to name");
    std::map<int, std::string> result;
    for (const auto& [number, name] : layers->items()) {
        const std::string place = file.string() + ": /layers/" + number + ": ";
        std::size_t used = 0;
        int value = -1;
        try {
            value = std::stoi(number, &used);
        } catch (const std::exception&) {
        }
        if (used != number.size() || value < 0 || value > 31)
            throw engine::DataError(place + "the key must be a layer number from 0 to 31");
        if (!name.is_string() || name.get<std::string>().empty())
            throw engine::DataError(place + "the layer name must be a non-empty string");
        result[value] = name.get<std::string>();
    }
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const Options options = ParseOptions(argc, argv);
        engine::assets::ComponentRegistry registry;
        barrage::app::RegisterAllTypes(registry);
        engine::assets::SceneLoader loader(engine::assets::AssetPaths(options.assets), registry);
        const auto names = loader.LoadSettings<NamesSettings>("NamesSettings");
        const std::map<int, std::string> layers = ReadLayers(options.assets / "Layers.json");
        fs::create_directories(options.root / NamesSettings::OutputFolder());
        names->GenerateNameFiles(options.root, layers);
        std::cout << "namegen: wrote " << (options.root / NamesSettings::OutputFolder()).string() << "\n";
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << "namegen: " << error.what() << "\n";
        return EXIT_FAILURE;
    }
}
