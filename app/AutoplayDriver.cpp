/*
 * Lets the automatic player play the levels and prints how each one went. The session pulls its
 * input from the bot, and before each frame the loop reads the bot's progress to decide whether to
 * stop: enough levels ended, a quit request, the frame limit or a stall. Each of these endings
 * still prints the table and returns 0.
 */
#include "app/AutoplayDriver.hpp"

#include <cmath>
#include <iostream>

#include "Code/VantrelCodeSubmodule/GameSettings/BuildSettings.hpp"
#include "app/AutoPlayer.hpp"
#include "app/GameSession.hpp"
#include "engine/assets/SceneLoader.hpp"

namespace barrage::app {

int RunAutoplay(const CliOptions& options, std::ostream& out) {
    GameSession session(options);
    engine::Engine& engine = session.Engine();
    const std::size_t levels =
        options.levels ? static_cast<std::size_t>(*options.levels)
                       : engine.Loader()
                             .LoadSettings<Code::VantrelCodeSubmodule::GameSettings::BuildSettings>("BuildSettings")
                             ->Scenes()
                             .size();
    const float dt = session.FrameTime();
    // Rounded up so that the wait is not cut short: at 0.5 s a frame the limit is 360 frames, at
    // 0.7 s it is 258.
    const int stallFrameLimit = static_cast<int>(std::ceil(AutoplayStallSecondsLimit / dt));

    AutoPlayer bot(engine.Scenes(), dt, PlayerHabits(options.autoplaySkill.value_or(1.0f), options.seed.value_or(0)));
    session.SetInputSource(&bot);
    for (int frame = 0; bot.Ended().size() < levels && !engine.QuitRequested(); ++frame) {
        if (options.frames && frame >= *options.frames) break;
        if (bot.FramesSinceProgress() >= stallFrameLimit) {
            std::cerr << "barrage: autoplay stopped: no level started or ended in " << AutoplayStallSecondsLimit
                      << " s of game time\n";
            break;
        }
        session.RunFrame(dt);
    }

    std::vector<LevelResult> results = bot.Ended();
    // A level in progress gets a row only while there is room for it: one begun right after the
    // last wanted level ended is left out.
    if (const auto current = bot.Current(); current && results.size() < levels) results.push_back(*current);
    out << FormatResults(results);
    return 0;
}

}  // namespace barrage::app
