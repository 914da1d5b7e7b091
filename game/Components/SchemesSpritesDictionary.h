#pragma once
#include "engine/rendering/Sprite.h"
#include "game/Configs/ColorSchemes.h"
#include "game/Configs/EnumDictionary.h"

#include <memory>

namespace Corvane::Tessaroid::Components {

// A picture's sprite per colour scheme; a scheme without an entry is allowed (and reported when it
// becomes current). In data: {"ColorScheme1": "textures/ui/sun.png", ...}.
using SchemesSpritesDictionary = Configs::EnumDictionary<Configs::ColorSchemes, std::shared_ptr<Engine::Sprite>>;

} // namespace Corvane::Tessaroid::Components
