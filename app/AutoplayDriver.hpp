// `barrage --headless --autoplay`: the autoplay bot plays the levels in a headless session and a table
// of how each level went is printed at the end.
#pragma once

#include <ostream>

#include "app/CliOptions.hpp"

namespace barrage::app {

/// Game time the run waits for a level to start or end before it gives up (a level it stops in reads
/// "unfinished").
constexpr float AutoplayStallSecondsLimit = 180.0f;

/// Plays until --levels levels have ended (default: as many as the build settings list), --frames
/// frames have run, or nothing has started or ended for the limit above; prints the table to `out`
/// and returns 0.
int RunAutoplay(const CliOptions& options, std::ostream& out);

}  // namespace barrage::app
