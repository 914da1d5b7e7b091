/*
 * Registers MData and MConfig directly and reaches the other managers through three group
 * functions, each compiled in its own source, so only two manager headers are included here.
 */
#include "game/AppManagers/AppManagersTypes.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/assets/TypeRegistry.h"
#include "game/AppManagers/AppManagersTypeGroups.h"
#include "game/AppManagers/MConfig.h"
#include "game/AppManagers/MData.h"

namespace Corvane::Tessaroid::AppManagers {

void RegisterAppManagersTypes() {
    using Engine::TypeRegistry;
    RegisterAppManagersPresentationTypes();
    RegisterAppManagersFeedbackTypes();
    TypeRegistry::RegisterComponent<MData>();
    TypeRegistry::RegisterComponent<MConfig>();
    RegisterAppManagersRoundTypes();
}

} // namespace Corvane::Tessaroid::AppManagers
