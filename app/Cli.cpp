#include "app/Cli.hpp"

#include <iostream>

namespace barrage::app {

int RunCli(int, char**) {
    std::cerr << "barrage: the game loop is not built yet\n";
    return 1;
}

}  // namespace barrage::app
