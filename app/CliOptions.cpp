#include "app/CliOptions.hpp"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace barrage::app {
namespace {

long long ParseWhole(const std::string& option, const std::string& text, long long min, long long max) {
    std::size_t used = 0;
    long long value = 0;
    try {
        value = std::stoll(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || text.empty() || value < min || value > max)
        throw std::invalid_argument(option + " needs a whole number from " + std::to_string(min) + " to " +
                                    std::to_string(max) + ", got '" + text + "'");
    return value;
}

}  // namespace

const char* const UsageText =
    "usage: barrage [options]            play in a window, from the boot scene, with the stored progress\n"
    "       barrage --headless [options] run without a window\n"
    "       barrage --validate [--assets DIR]\n"
    "options:\n"
    "  --assets DIR       assets folder (default: the shipped one)\n"
    "  --data-dir DIR     folder of the stored progress and the analytics file\n"
    "  --scene NAME       open this scene first instead of the boot scene\n"
    "  --frames N         frames to run (headless default: until the input script ends, else 600)\n"
    "  --dt S             fixed frame time in seconds (default 1/60)\n"
    "  --seed N           seed of the global random source (default 0)\n"
    "  --input FILE       scripted input (JSON steps)\n"
    "  --trace FILE       write one JSON line per frame\n"
    "  --record FILE      write the session as an input script that replays it\n"
    "  --audio-out FILE   write the mixed sound of the run as a WAV file (headless too)\n"
    "  --screenshot FILE  window mode: write the last frame as a PNG\n"
    "  --autoplay         headless: an automatic player plays the levels\n"
    "  --levels K         with --autoplay: stop after K levels\n"
    "  --autoplay-skill S with --autoplay: how well the player plays, 0 to 1 (default 1, perfect)\n"
    "  --validate         check every scene and template against the scene contract\n";

CliOptions ParseCli(const std::vector<std::string>& arguments) {
    CliOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) throw std::invalid_argument(option + " needs a value");
            // An empty value would fall back to the default silently (for --data-dir: the player's store).
            if (arguments[i + 1].empty()) throw std::invalid_argument(option + " needs a value, got an empty one");
            return arguments[++i];
        };
        if (option == "--headless")
            options.headless = true;
        else if (option == "--help" || option == "-h")
            options.help = true;
        else if (option == "--validate")
            options.validate = true;
        else if (option == "--autoplay")
            options.autoplay = true;
        else if (option == "--assets")
            options.assets = value();
        else if (option == "--data-dir")
            options.dataDir = value();
        else if (option == "--scene")
            options.scene = value();
        else if (option == "--frames")
            options.frames = static_cast<int>(ParseWhole(option, value(), 0, 100000000));
        else if (option == "--levels")
            options.levels = static_cast<int>(ParseWhole(option, value(), 1, 100000));
        else if (option == "--seed")
            options.seed = static_cast<std::uint64_t>(ParseWhole(option, value(), 0, 1LL << 62));
        else if (option == "--input")
            options.input = value();
        else if (option == "--trace")
            options.trace = value();
        else if (option == "--record")
            options.record = value();
        else if (option == "--audio-out")
            options.audioOut = value();
        else if (option == "--screenshot")
            options.screenshot = value();
        else if (option == "--autoplay-skill") {
            const std::string& text = value();
            char* end = nullptr;
            const double skill = std::strtod(text.c_str(), &end);
            if (*end != '\0' || !(skill >= 0.0 && skill <= 1.0))
                throw std::invalid_argument("--autoplay-skill needs a number from 0 to 1, got '" + text + "'");
            options.autoplaySkill = static_cast<float>(skill);
        } else if (option == "--dt") {
            const std::string& text = value();
            char* end = nullptr;
            const double dt = std::strtod(text.c_str(), &end);
            // Checked as stored: 1e-300 is above 0 as a double but 0 as a float, and time would stand still.
            const float stored = static_cast<float>(dt);
            if (*end != '\0' || !std::isfinite(dt) || !(stored > 0.0f) || dt > 1.0)
                throw std::invalid_argument("--dt needs a frame time above 0 and at most 1 second, got '" + text + "'");
            options.frameTime = stored;
        } else {
            throw std::invalid_argument("unknown option '" + option + "' (see --help)");
        }
    }
    if (options.levels && !options.autoplay) throw std::invalid_argument("--levels goes with --autoplay");
    if (options.autoplaySkill && !options.autoplay)
        throw std::invalid_argument("--autoplay-skill goes with --autoplay");
    if (options.autoplay && !options.input.empty())
        throw std::invalid_argument("--autoplay and --input exclude each other");
    if (options.headless && !options.screenshot.empty())
        throw std::invalid_argument("--screenshot needs a window: it cannot go with --headless");
    if (options.scene.starts_with("Templates/"))
        throw std::invalid_argument("--scene needs a scene, and '" + options.scene + "' is a template");
    if (!options.assets.empty() && !std::filesystem::is_directory(options.assets))
        throw std::invalid_argument("--assets: the folder " + options.assets.string() + " does not exist");
    return options;
}

std::filesystem::path DefaultAssetsFolder() {
    if (const char* overridden = std::getenv("BARRAGE_ASSETS"); overridden && *overridden) return overridden;
    return std::filesystem::path(BARRAGE_SOURCE_DIR) / "assets";
}

std::filesystem::path DefaultDataFolder() {
    // A relative XDG_DATA_HOME is invalid by the XDG rules and ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "barrage";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "barrage";
    // Not the working folder: progress kept there would be lost on the next start from elsewhere.
    throw std::invalid_argument("no folder for the stored progress: set HOME or XDG_DATA_HOME, or give --data-dir");
}

}  // namespace barrage::app
