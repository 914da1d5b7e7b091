#include "game/Core/CoreTypes.h"

#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/assets/AssetCodecs.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/ui/OnScreenJoystick.h"
#include "game/Core/CubeSpawner.h"
#include "game/Core/GameArea.h"
#include "game/Core/ObjectFromVoxels.h"
#include "game/Core/ObjectInfoPanel.h"
#include "game/Core/ObjectTrigger.h"
#include "game/Core/PlayerController.h"
#include "game/Core/StartCube.h"

namespace Corvane::Tessaroid::Core {

void RegisterCoreTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<StartCube>();
    TypeRegistry::RegisterComponent<CubeSpawner>();
    TypeRegistry::RegisterComponent<PlayerController>();
    TypeRegistry::RegisterComponent<GameArea>();
    TypeRegistry::RegisterComponent<ObjectFromVoxels>();
    TypeRegistry::RegisterComponent<ObjectTrigger>();
    TypeRegistry::RegisterComponent<ObjectInfoPanel>();
}

} // namespace Corvane::Tessaroid::Core
