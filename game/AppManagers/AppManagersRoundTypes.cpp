/*
 * Registers MGame, MWorld and MDynamicDifficulty with the type registry; RegisterAppManagersTypes
 * calls this group last, after MData and MConfig are registered.
 */
#include "game/AppManagers/AppManagersTypeGroups.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/assets/TypeRegistry.h"
#include "game/AppManagers/MDynamicDifficulty.h"
#include "game/AppManagers/MGame.h"
#include "game/AppManagers/MWorld.h"

namespace Corvane::Tessaroid::AppManagers {

void RegisterAppManagersRoundTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<MGame>();
    TypeRegistry::RegisterComponent<MWorld>();
    TypeRegistry::RegisterComponent<MDynamicDifficulty>();
}

} // namespace Corvane::Tessaroid::AppManagers
