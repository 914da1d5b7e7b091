/*
 * Makes LevelData known to the type registry as a component, as this folder's share of the
 * registrations that RegisterGameTypes runs; a new component of this folder needs its own line
 * here.
 */
#include "game/DataContainers/DataContainersTypes.h"

#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/assets/AssetCodecs.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/ui/OnScreenJoystick.h"
#include "game/DataContainers/LevelData.h"

namespace Corvane::Tessaroid::DataContainers {

void RegisterDataContainersTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<LevelData>();
}

} // namespace Corvane::Tessaroid::DataContainers
