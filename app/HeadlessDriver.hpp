// The headless driver: the game without a window, at a fixed frame time, for tests, tools and CI.
#pragma once

#include "app/CliOptions.hpp"

namespace barrage::app {

/// Plays the run the options describe; returns the exit status.
int RunHeadless(const CliOptions& options);

}  // namespace barrage::app
