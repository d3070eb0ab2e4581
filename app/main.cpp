/*
 * Hands the command line to RunCli, whose result becomes the exit status.
 */
#include "app/Cli.hpp"

int main(int argc, char** argv) {
    return barrage::app::RunCli(argc, argv);
}
