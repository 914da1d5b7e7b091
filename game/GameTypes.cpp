#include "game/GameTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "framework/FrameworkTypes.h"
#include "game/AppCore/AppParameters.h"
#include "game/AppManagers/MConfig.h"
#include "game/AppManagers/MData.h"
#include "game/Configs/CoreConfig.h"
#include "game/Configs/DevConfig.h"
#include "game/Configs/DynamicDifficultyConfig.h"
#include "game/Configs/LevelsConfig.h"

namespace Corvane::Tessaroid {

void RegisterGameTypes() {
    Ferrokit::RegisterFrameworkTypes();
    using Engine::TypeRegistry;
    TypeRegistry::RegisterAsset<Configs::CoreConfig>();
    TypeRegistry::RegisterAsset<Configs::DevConfig>();
    TypeRegistry::RegisterAsset<Configs::LevelsConfig>();
    TypeRegistry::RegisterAsset<Configs::DynamicDifficultyConfig>();
    TypeRegistry::RegisterComponent<AppCore::AppParameters>();
    TypeRegistry::RegisterComponent<AppManagers::MData>();
    TypeRegistry::RegisterComponent<AppManagers::MConfig>();
}

} // namespace Corvane::Tessaroid
