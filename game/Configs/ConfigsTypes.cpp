#include "game/Configs/ConfigsTypes.h"

#include "engine/Serialization.h"
#include "engine/assets/AssetCodecs.h"
#include "engine/assets/TypeRegistry.h"
#include "game/Configs/ColorScheme.h"
#include "game/Configs/ColorSchemesConfig.h"
#include "game/Configs/CoreConfig.h"
#include "game/Configs/DevConfig.h"
#include "game/Configs/DynamicDifficultyConfig.h"
#include "game/Configs/EnumDictionaryCodec.h"
#include "game/Configs/LevelsConfig.h"
#include "game/Configs/MaterialsSchemesDictionaryCodec.h"
#include "game/Configs/SoundsConfig.h"
#include "game/Configs/VibrationsConfig.h"

namespace Corvane::Tessaroid::Configs {

void RegisterConfigsTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::RegisterAsset<CoreConfig>();
    TypeRegistry::RegisterAsset<DevConfig>();
    TypeRegistry::RegisterAsset<LevelsConfig>();
    TypeRegistry::RegisterAsset<DynamicDifficultyConfig>();
    TypeRegistry::RegisterAsset<ColorScheme>();
    TypeRegistry::RegisterAsset<ColorSchemesConfig>();
    TypeRegistry::RegisterAsset<SoundsConfig>();
    TypeRegistry::RegisterAsset<VibrationsConfig>();
}

} // namespace Corvane::Tessaroid::Configs
