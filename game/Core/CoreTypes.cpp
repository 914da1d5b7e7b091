/*
 * Registers the start cube, the spawner and the player controller with the type registry, then
 * hands over to RegisterCoreTargetTypes, so that a single call to RegisterCoreTypes covers both
 * groups.
 */
#include "game/Core/CoreTypes.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/ui/OnScreenJoystick.h"
#include "game/Core/CoreTypeGroups.h"
#include "game/Core/CubeSpawner.h"
#include "game/Core/PlayerController.h"
#include "game/Core/StartCube.h"

namespace Corvane::Tessaroid::Core {

void RegisterCoreTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<StartCube>();
    TypeRegistry::RegisterComponent<CubeSpawner>();
    TypeRegistry::RegisterComponent<PlayerController>();
    RegisterCoreTargetTypes();
}

} // namespace Corvane::Tessaroid::Core
