/*
 * Reads the command line into a CliOptions value and finds the default folders. ParseCli walks the
 * arguments once, hands values that have a format of their own to the small parsers in the unnamed
 * namespace, and checks the options against each other at the end. A bad option is thrown as
 * std::invalid_argument rather than replaced by a default, so a caller that gets a value back can
 * rely on these ranges and combinations.
 */
#include "app/CliOptions.hpp"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <stdexcept>

namespace barrage::app {
namespace {

// Accepts the text only if std::stoll consumes all of it and the value lies in the range, both
// ends included. `option` serves only to name the culprit in the message.
long long ParseWhole(const std::string& option, const std::string& text, long long min, long long max) {
    std::size_t used = 0;
    long long value = 0;
    try {
        value = std::stoll(text, &used);
    } catch (const std::exception&) {
        // Text that is no number or overflows long long lands here; 0 characters used then differs
        // from the size of any non-empty text.
        used = 0;
    }
    // "12x" gives used 2 against size 3 and is refused. Empty text needs its own test, since used
    // and size are both 0 for it.
    if (used != text.size() || text.empty() || value < min || value > max)
        throw std::invalid_argument(option + " needs a whole number from " + std::to_string(min) + " to " +
                                    std::to_string(max) + ", got '" + text + "'");
    return value;
}

// A finite decimal number that is the whole of `text`, or nothing.
std::optional<double> ParseDecimal(const std::string& text) {
    // The text must not be empty: strtod would leave `end` on the terminator and the result would
    // read as 0. ParseCli keeps to this because its value() refuses empty values.
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // For "0.5s" `end` stops at the 's', so the text is refused. The finite test turns away "inf"
    // and "nan", which strtod reads as numbers.
    if (*end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

// "WxH": two whole numbers joined by an 'x', each within the sizes a window can take.
glm::ivec2 ParseWindowSize(const std::string& text) {
    constexpr long long MaxSide = 16384;
    // Only the first 'x' splits; in "390x844x2" the height part becomes "844x2" and fails the
    // digits test.
    const std::size_t split = text.find('x');
    const auto side = [&](const std::string& part) -> std::optional<long long> {
        // Five digits are enough for 16384 and keep std::stoll from overflowing. Asking for digits
        // alone also shuts out the signs and leading blanks that std::stoll would take.
        if (part.empty() || part.size() > 5 || part.find_first_not_of("0123456789") != std::string::npos) return {};
        const long long value = std::stoll(part);
        if (value < 1 || value > MaxSide) return {};
        return value;
    };
    // Without an 'x' both sides stay empty, so a missing separator and a bad number end in the
    // same message.
    const std::optional<long long> width = split == std::string::npos ? std::nullopt : side(text.substr(0, split));
    const std::optional<long long> height = split == std::string::npos ? std::nullopt : side(text.substr(split + 1));
    if (!width || !height)
        throw std::invalid_argument("--size needs WIDTHxHEIGHT in pixels, each from 1 to " + std::to_string(MaxSide) +
                                    " (like 390x844), got '" + text + "'");
    return {static_cast<int>(*width), static_cast<int>(*height)};
}

// "N=FILE": frame N (from 1) written as FILE.
std::pair<int, std::filesystem::path> ParseFrameShot(const std::string& text) {
    // Split at the first '=', so the file name may hold more of them: "120=a=b.png" is frame 120
    // and file "a=b.png". A missing file is refused here, a missing frame number by ParseWhole.
    const std::size_t split = text.find('=');
    if (split == std::string::npos || split + 1 == text.size())
        throw std::invalid_argument("--screenshot-at needs FRAME=FILE (like 120=aiming.png), got '" + text + "'");
    return {static_cast<int>(ParseWhole("--screenshot-at", text.substr(0, split), 1, 100000000)),
            text.substr(split + 1)};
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
    "  --screenshot-at N=FILE  window mode: also write frame N as a PNG (repeatable)\n"
    "  --size WxH         window mode: the window's size in pixels (default 1280x720)\n"
    "  --autoplay         headless: an automatic player plays the levels\n"
    "  --levels K         with --autoplay: stop after K levels\n"
    "  --autoplay-skill S with --autoplay: how well the player plays, 0 to 1 (default 1, perfect)\n"
    "  --validate         check every scene and template against the scene contract\n";

// A repeated option overwrites its earlier value, except --screenshot-at, which adds one more
// entry.
CliOptions ParseCli(const std::vector<std::string>& arguments) {
    CliOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Fetches the value that follows the current option and moves `i` onto it, so the loop
        // does not read the value as an option. Call it once per option at most: a second call
        // would swallow the next argument. The reference it returns points into `arguments`.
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
        else if (option == "--screenshot-at")
            options.screenshotsAt.push_back(ParseFrameShot(value()));
        else if (option == "--size")
            options.windowSize = ParseWindowSize(value());
        else if (option == "--autoplay-skill") {
            const std::string& text = value();
            const std::optional<double> skill = ParseDecimal(text);
            // The empty case is tested first, so *skill is read only when there is a number. Both
            // 0 and 1 pass.
            if (!skill || !(*skill >= 0.0 && *skill <= 1.0))
                throw std::invalid_argument("--autoplay-skill needs a number from 0 to 1, got '" + text + "'");
            options.autoplaySkill = static_cast<float>(*skill);
        } else if (option == "--dt") {
            const std::string& text = value();
            const std::optional<double> dt = ParseDecimal(text);
            // Checked as stored: 1e-300 is above 0 as a double but 0 as a float, and time would stand still.
            const float stored = static_cast<float>(dt.value_or(0.0));
            // Text that is not a number was stored as 0 above and fails here too. The upper limit
            // is tested on the double, so a value just over 1 cannot slip through by rounding to 1
            // as a float.
            if (!dt || !(stored > 0.0f) || *dt > 1.0)
                throw std::invalid_argument("--dt needs a frame time above 0 and at most 1 second, got '" + text + "'");
            options.frameTime = stored;
        } else {
            throw std::invalid_argument("unknown option '" + option + "' (see --help)");
        }
    }
    // The combinations are checked after the loop, once every option is known, so their order does
    // not matter: --levels 3 --autoplay passes just like --autoplay --levels 3.
    if (options.levels && !options.autoplay) throw std::invalid_argument("--levels goes with --autoplay");
    if (!options.screenshotsAt.empty() && options.headless)
        throw std::invalid_argument("--screenshot-at writes the window's frames: drop --headless");
    if (options.windowSize && options.headless)
        throw std::invalid_argument("--size sets the window's size: drop --headless");
    if (options.autoplaySkill && !options.autoplay)
        throw std::invalid_argument("--autoplay-skill goes with --autoplay");
    if (options.autoplay && !options.input.empty())
        throw std::invalid_argument("--autoplay and --input exclude each other");
    if (options.headless && !options.screenshot.empty())
        throw std::invalid_argument("--screenshot needs a window: it cannot go with --headless");
    // A scene name that contains a '/' is later used as a full asset key, so a template key would
    // otherwise be opened as if it were a scene.
    if (options.scene.starts_with("Templates/"))
        throw std::invalid_argument("--scene needs a scene, and '" + options.scene + "' is a template");
    // Only a folder given with --assets is checked here; the default one is not looked at.
    if (!options.assets.empty() && !std::filesystem::is_directory(options.assets))
        throw std::invalid_argument("--assets: the folder " + options.assets.string() + " does not exist");
    return options;
}

std::filesystem::path DefaultAssetsFolder() {
    // A variable that is set but empty counts as not set. Otherwise the folder is `assets` below
    // the source folder fixed at compile time.
    if (const char* overridden = std::getenv("BARRAGE_ASSETS"); overridden && *overridden) return overridden;
    return std::filesystem::path(BARRAGE_SOURCE_DIR) / "assets";
}

std::filesystem::path DefaultDataFolder() {
    // A relative XDG_DATA_HOME is invalid by the XDG rules and ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "barrage";
    // Reached as well when XDG_DATA_HOME is empty, since an empty path is not absolute. An empty
    // HOME is passed over in turn and leads to the throw.
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "barrage";
    // Not the working folder: progress kept there would be lost on the next start from elsewhere.
    throw std::invalid_argument("no folder for the stored progress: set HOME or XDG_DATA_HOME, or give --data-dir");
}

}  // namespace barrage::app
