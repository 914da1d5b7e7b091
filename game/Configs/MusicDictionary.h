#pragma once
#include "game/Configs/AudioClipParameters.h"
#include "game/Configs/EnumDictionary.h"
#include "game/Configs/MusicTypes.h"

namespace Corvane::Tessaroid::Configs {

using MusicDictionary = EnumDictionary<MusicTypes, AudioClipParameters>;

} // namespace Corvane::Tessaroid::Configs
