#pragma once
#include "engine/Math.h"
#include "game/Configs/ColorSchemes.h"
#include "game/Configs/EnumDictionary.h"

namespace Corvane::Tessaroid::Components {

// A picture's colour per colour scheme; a scheme without an entry is allowed (and reported when it
// becomes current). In data: {"ColorScheme1": [r, g, b, a], ...}.
using SchemesColorsDictionary = Configs::EnumDictionary<Configs::ColorSchemes, Engine::Color>;

} // namespace Corvane::Tessaroid::Components
