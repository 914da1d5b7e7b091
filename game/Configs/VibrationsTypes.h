#pragma once
#include "engine/EnumInfo.h"

#include <cstdint>

namespace Corvane::Tessaroid::Configs {

// The vibrations of the game; the vibrations config says how each one feels.
enum class VibrationsTypes : int32_t { UIButtonClick = 0, RoundWin = 1, RoundLose = 2 };

} // namespace Corvane::Tessaroid::Configs

TESSAROID_ENUM(Corvane::Tessaroid::Configs::VibrationsTypes, UIButtonClick, RoundWin, RoundLose)
