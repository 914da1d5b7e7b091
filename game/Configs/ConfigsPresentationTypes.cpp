/*
 * Registers the colour scheme, sound and vibration assets with the type registry.
 */
#include "game/Configs/ConfigsTypeGroups.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/assets/TypeRegistry.h"
#include "game/Configs/ColorScheme.h"
#include "game/Configs/ColorSchemesConfig.h"
#include "game/Configs/EnumDictionaryCodec.h"
#include "game/Configs/MaterialsSchemesDictionaryCodec.h"
#include "game/Configs/SoundsConfig.h"
#include "game/Configs/VibrationsConfig.h"

namespace Corvane::Tessaroid::Configs {

void RegisterConfigsPresentationTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::RegisterAsset<ColorScheme>();
    // Its MaterialsSchemes field is read and written by the codec in
    // MaterialsSchemesDictionaryCodec.h, so keep that include although nothing here names it.
    TypeRegistry::RegisterAsset<ColorSchemesConfig>();
    TypeRegistry::RegisterAsset<SoundsConfig>();
    TypeRegistry::RegisterAsset<VibrationsConfig>();
}

} // namespace Corvane::Tessaroid::Configs
