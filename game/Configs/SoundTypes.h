#pragma once
#include "engine/EnumInfo.h"

#include <cstdint>

namespace Corvane::Tessaroid::Configs {

// The one-shot sounds of the game; the sounds config gives each its clip.
enum class SoundTypes : int32_t { UIButtonClick = 0 };

} // namespace Corvane::Tessaroid::Configs

TESSAROID_ENUM(Corvane::Tessaroid::Configs::SoundTypes, UIButtonClick)
