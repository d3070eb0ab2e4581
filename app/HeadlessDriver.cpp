/*
 * Hands an autoplay run to the bot, or steps one session at its fixed frame time until its frames
 * run out or the game quits.
 */
#include "app/HeadlessDriver.hpp"

#include <iostream>

#include "app/AutoplayDriver.hpp"
#include "app/GameSession.hpp"

namespace barrage::app {

int RunHeadless(const CliOptions& options) {
    if (options.autoplay) return RunAutoplay(options, std::cout);
    GameSession session(options);
    const int frames = session.PlannedFrames();
    for (int frame = 0; frame < frames && !session.Engine().QuitRequested(); ++frame)
        session.RunFrame(session.FrameTime());
    return 0;
}

}  // namespace barrage::app
