// The barrage command line, parsed. docs/cli.md documents every option.
#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace barrage::app {

struct CliOptions {
    bool headless = false;
    bool help = false;
    bool validate = false;
    bool autoplay = false;
    std::filesystem::path assets;
    std::filesystem::path dataDir;
    std::string scene;
    std::optional<int> frames;
    std::optional<int> levels;
    std::optional<float> autoplaySkill;
    std::optional<float> frameTime;
    std::optional<std::uint64_t> seed;
    std::filesystem::path input;
    std::filesystem::path trace;
    std::filesystem::path screenshot;
    std::filesystem::path record;
    std::filesystem::path audioOut;
    /// Window mode: frame numbers (from 1) to write as PNG files, in the order given.
    std::vector<std::pair<int, std::filesystem::path>> screenshotsAt;
    /// Window mode: the window's size in pixels, when given.
    std::optional<glm::ivec2> windowSize;
};

/// Parses the arguments after the program name. Throws std::invalid_argument with a message that
/// names the option and what is wrong with it.
CliOptions ParseCli(const std::vector<std::string>& arguments);

/// The assets folder shipped with the game (BARRAGE_ASSETS overrides it).
std::filesystem::path DefaultAssetsFolder();
/// $XDG_DATA_HOME/barrage (when absolute), else ~/.local/share/barrage. Throws std::invalid_argument
/// when neither gives a folder.
std::filesystem::path DefaultDataFolder();

extern const char* const UsageText;

}  // namespace barrage::app
