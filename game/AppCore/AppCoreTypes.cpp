/*
 * Hands AppParameters, AppCore and AppLoader to the engine's type registry, one call for each
 * component type. The function keeps no state of its own; a new component of this folder needs its
 * own line here to be registered with them.
 */
#include "game/AppCore/AppCoreTypes.h"

#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/assets/AssetCodecs.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/ui/OnScreenJoystick.h"
#include "game/AppCore/AppCore.h"
#include "game/AppCore/AppLoader.h"
#include "game/AppCore/AppParameters.h"

namespace Corvane::Tessaroid::AppCore {

void RegisterAppCoreTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<AppParameters>();
    TypeRegistry::RegisterComponent<AppCore>();
    TypeRegistry::RegisterComponent<AppLoader>();
}

} // namespace Corvane::Tessaroid::AppCore
