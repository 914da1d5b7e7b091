#pragma once
#include "game/Configs/AudioClipParameters.h"
#include "game/Configs/EnumDictionary.h"
#include "game/Configs/SoundTypes.h"

namespace Corvane::Tessaroid::Configs {

using SoundsDictionary = EnumDictionary<SoundTypes, AudioClipParameters>;

} // namespace Corvane::Tessaroid::Configs
