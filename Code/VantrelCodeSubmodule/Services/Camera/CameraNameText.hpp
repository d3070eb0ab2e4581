#pragma once

#include <string>
#include <vector>

#include "Code/Game/UtilityEnums/Names.hpp"
#include "engine/assets/EnumNames.hpp"

namespace Code::VantrelCodeSubmodule::Services::Camera {

/// The names of the camera names' values, as the stored data and the editor spell them.
const std::vector<engine::assets::EnumName>& CameraNameEntries();

/// The value's name; a number outside the enum is written in decimal.
std::string CameraNameText(Game::UtilityEnums::CameraName name);

}  // namespace Code::VantrelCodeSubmodule::Services::Camera
