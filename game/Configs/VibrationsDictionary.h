#pragma once
#include "game/Configs/EnumDictionary.h"
#include "game/Configs/VibrationParameters.h"
#include "game/Configs/VibrationsTypes.h"

namespace Corvane::Tessaroid::Configs {

using VibrationsDictionary = EnumDictionary<VibrationsTypes, VibrationParameters>;

} // namespace Corvane::Tessaroid::Configs
