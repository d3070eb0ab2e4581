// The scene validator: loads every scene of the build settings, the boot scene and every template with
// the engine's loader and checks the built objects against what the game's code looks up in them.
// A refused file is reported with the loader's message; nothing is woken and no engine runs.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.hpp"

namespace barrage::app {

struct ValidationProblem {
    /// The data file, as the loader names it; empty when the message names it already (a refusal).
    std::string file;
    /// Hierarchy path of the object inside the file, "(scene)" for the file as a whole, or a JSON path.
    std::string path;
    std::string message;

    /// "<file>: <path>: <message>", leaving out the empty parts.
    std::string Text() const;
};

struct ValidationReport {
    std::vector<ValidationProblem> problems;
    int scenes = 0;
    int templates = 0;
};

class Validator {
public:
    /// `registry` lists every component and asset type the files may name; it must outlive the validator.
    Validator(std::filesystem::path assets, engine::assets::ComponentRegistry& registry);

    /// Checks the build settings, the scene list, every scene they name and every template.
    ValidationReport Run() const;

private:
    std::filesystem::path _assets;
    engine::assets::ComponentRegistry& _registry;
};

/// `barrage --validate`: prints each problem on its own line (or the all-clear) and returns the exit
/// status, 1 when there is any problem.
int RunValidate(const std::filesystem::path& assets, std::ostream& out);

}  // namespace barrage::app
