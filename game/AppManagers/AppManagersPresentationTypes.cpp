#include "game/AppManagers/AppManagersTypeGroups.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/assets/TypeRegistry.h"
#include "game/AppManagers/MCamera.h"
#include "game/AppManagers/MColorSchemes.h"
#include "game/AppManagers/MSound.h"
#include "game/AppManagers/MVibrations.h"

namespace Corvane::Tessaroid::AppManagers {

void RegisterAppManagersPresentationTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<MCamera>();
    TypeRegistry::RegisterComponent<MColorSchemes>();
    TypeRegistry::RegisterComponent<MSound>();
    TypeRegistry::RegisterComponent<MVibrations>();
}

} // namespace Corvane::Tessaroid::AppManagers
