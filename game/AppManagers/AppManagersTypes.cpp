#include "game/AppManagers/AppManagersTypes.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/assets/TypeRegistry.h"
#include "game/AppManagers/AppManagersTypeGroups.h"
#include "game/AppManagers/MConfig.h"
#include "game/AppManagers/MData.h"
#include "game/AppManagers/MDynamicDifficulty.h"
#include "game/AppManagers/MGame.h"
#include "game/AppManagers/MWorld.h"

namespace Corvane::Tessaroid::AppManagers {

void RegisterAppManagersTypes() {
    using Engine::TypeRegistry;
    RegisterAppManagersPresentationTypes();
    TypeRegistry::RegisterComponent<MData>();
    TypeRegistry::RegisterComponent<MConfig>();
    TypeRegistry::RegisterComponent<MGame>();
    TypeRegistry::RegisterComponent<MWorld>();
    TypeRegistry::RegisterComponent<MDynamicDifficulty>();
}

} // namespace Corvane::Tessaroid::AppManagers
