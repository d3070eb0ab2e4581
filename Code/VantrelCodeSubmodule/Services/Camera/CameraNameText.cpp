/*
 * Holds the one table that pairs camera values with their spellings, built on the first call and
 * shared by the stored-data codec, the marker's field and the text lookup.
 */
#include "Code/VantrelCodeSubmodule/Services/Camera/CameraNameText.hpp"

namespace Code::VantrelCodeSubmodule::Services::Camera {

using Game::UtilityEnums::CameraName;

const std::vector<engine::assets::EnumName>& CameraNameEntries() {
    static const std::vector<engine::assets::EnumName> entries{
        {"Follow", static_cast<int>(CameraName::Follow)},
        {"Dive", static_cast<int>(CameraName::Dive)},
        {"UpDown", static_cast<int>(CameraName::UpDown)},
        {"UpDownShake", static_cast<int>(CameraName::UpDownShake)},
    };
    return entries;
}

std::string CameraNameText(CameraName name) {
    for (const auto& entry : CameraNameEntries())
        if (entry.value == static_cast<int>(name)) return entry.name;
    // Reached when the table lacks the value: 42 without an entry gives "42".
    return std::to_string(static_cast<int>(name));
}

}  // namespace Code::VantrelCodeSubmodule::Services::Camera
