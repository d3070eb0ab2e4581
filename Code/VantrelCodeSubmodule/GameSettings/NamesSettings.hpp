#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/TypeDescriptor.hpp"

namespace Code::VantrelCodeSubmodule::GameSettings {

/// The settings asset ("Game Settings/Names Setup", file NamesSettings) holding the camera and effect
/// name lists from which the name enums are generated.
class NamesSettings final {
public:
    static void Describe(engine::assets::TypeDescriptor<NamesSettings>& d);

    /// The editor command: writes CameraName and EffectName from the two lists, and Layers from the
    /// project's physics layers (number to name), into `projectRoot` / Path.
    void GenerateNameFiles(const std::filesystem::path& projectRoot, const std::map<int, std::string>& layers) const;

    /// Where the generated files go, relative to the project root.
    static constexpr const char* OutputFolder() { return Path; }

    const std::vector<std::string>& CamerasNames() const { return _camerasNames; }
    const std::vector<std::string>& EffectsNames() const { return _effectsNames; }

private:
    static constexpr const char* CameraEnumName = "CameraName";
    static constexpr const char* EffectEnumName = "EffectName";
    static constexpr const char* LayersClassName = "Layers";
    static constexpr const char* NamespaceName = "Code::Game::UtilityEnums";
    static constexpr const char* Path = "Code/Game/UtilityEnums/";

    std::vector<std::string> _camerasNames;
    std::vector<std::string> _effectsNames;
};

}  // namespace Code::VantrelCodeSubmodule::GameSettings
