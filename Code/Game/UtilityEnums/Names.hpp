// The generated name enums carry no include guard of their own (the generator writes them bare), so
// every user includes them through this header.
#pragma once

#include "Code/Game/UtilityEnums/CameraName.hpp"
#include "Code/Game/UtilityEnums/EffectName.hpp"
#include "Code/Game/UtilityEnums/Layers.hpp"
