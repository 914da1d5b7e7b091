/*
 * Registers the four component types of the play area and the build targets with the engine's type
 * registry. RegisterCoreTypes calls it after registering its own types, so nothing else needs to
 * for a full registration.
 */
#include "game/Core/CoreTypeGroups.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/rendering/MeshRenderer.h"
#include "game/Core/GameArea.h"
#include "game/Core/ObjectFromVoxels.h"
#include "game/Core/ObjectInfoPanel.h"
#include "game/Core/ObjectTrigger.h"

namespace Corvane::Tessaroid::Core {

void RegisterCoreTargetTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<GameArea>();
    TypeRegistry::RegisterComponent<ObjectFromVoxels>();
    TypeRegistry::RegisterComponent<ObjectTrigger>();
    TypeRegistry::RegisterComponent<ObjectInfoPanel>();
}

} // namespace Corvane::Tessaroid::Core
