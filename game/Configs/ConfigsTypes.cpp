/*
 * Registers the folder's configuration assets in one call, handing the presentation types to their
 * own group function and registering the remaining four directly.
 */
#include "game/Configs/ConfigsTypes.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/assets/TypeRegistry.h"
#include "game/Configs/ConfigsTypeGroups.h"
#include "game/Configs/CoreConfig.h"
#include "game/Configs/DevConfig.h"
#include "game/Configs/DynamicDifficultyConfig.h"
#include "game/Configs/LevelsConfig.h"

namespace Corvane::Tessaroid::Configs {

void RegisterConfigsTypes() {
    using Engine::TypeRegistry;
    // Another group function would need its call here too.
    RegisterConfigsPresentationTypes();
    TypeRegistry::RegisterAsset<CoreConfig>();
    TypeRegistry::RegisterAsset<DevConfig>();
    TypeRegistry::RegisterAsset<LevelsConfig>();
    TypeRegistry::RegisterAsset<DynamicDifficultyConfig>();
}

} // namespace Corvane::Tessaroid::Configs
