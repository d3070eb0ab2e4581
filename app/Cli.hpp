// The barrage command line: window mode by default, the headless driver with --headless.
#pragma once

namespace barrage::app {

int RunCli(int argc, char** argv);

}  // namespace barrage::app
