/*
 * Registers MSound and MVibrations with the type registry; RegisterAppManagersTypes calls this
 * group after the presentation one and before MData.
 */
#include "game/AppManagers/AppManagersTypeGroups.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/assets/TypeRegistry.h"
#include "game/AppManagers/MSound.h"
#include "game/AppManagers/MVibrations.h"

namespace Corvane::Tessaroid::AppManagers {

void RegisterAppManagersFeedbackTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<MSound>();
    TypeRegistry::RegisterComponent<MVibrations>();
}

} // namespace Corvane::Tessaroid::AppManagers
