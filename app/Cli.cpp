/*
 * Turns the arguments into one of four actions (help, validation, a headless run, a window run)
 * and an exit code. Standard exceptions thrown on the way end as one line on stderr and code 1.
 */
#include "app/Cli.hpp"

#include <iostream>
#include <stdexcept>

#include "app/CliOptions.hpp"
#include "app/HeadlessDriver.hpp"
#include "app/Validator.hpp"
#include "app/WindowFrontEnd.hpp"
#include "engine/core/Errors.hpp"

namespace barrage::app {

int RunCli(int argc, char** argv) {
    CliOptions options;
    try {
        options = ParseCli(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::cerr << "barrage: " << e.what() << "\n";
        return 1;
    }
    if (options.help) {
        std::cout << UsageText;
        return 0;
    }
    try {
        // Looked at before the headless flag, so --validate together with --headless validates and
        // runs no session.
        if (options.validate)
            return RunValidate(options.assets.empty() ? DefaultAssetsFolder() : options.assets, std::cout);
        return options.headless ? RunHeadless(options) : RunWindow(options);
    } catch (const engine::DataError& e) {
        std::cerr << "barrage: refused: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "barrage: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace barrage::app
