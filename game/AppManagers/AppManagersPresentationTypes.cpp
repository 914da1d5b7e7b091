/*
 * Registers MCamera and MColorSchemes with the type registry; this is the first group that
 * RegisterAppManagersTypes calls.
 */
#include "game/AppManagers/AppManagersTypeGroups.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/assets/TypeRegistry.h"
#include "game/AppManagers/MCamera.h"
#include "game/AppManagers/MColorSchemes.h"

namespace Corvane::Tessaroid::AppManagers {

void RegisterAppManagersPresentationTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<MCamera>();
    TypeRegistry::RegisterComponent<MColorSchemes>();
}

} // namespace Corvane::Tessaroid::AppManagers
