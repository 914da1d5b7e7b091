#include "game/GameTypes.h"

#include "engine/GameObject.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/ui/OnScreenJoystick.h"
#include "framework/FrameworkTypes.h"
#include "game/AppCore/AppParameters.h"
#include "game/AppManagers/MCamera.h"
#include "game/AppManagers/MConfig.h"
#include "game/AppManagers/MDynamicDifficulty.h"
#include "game/AppManagers/MData.h"
#include "game/AppManagers/MGame.h"
#include "game/AppManagers/MWorld.h"
#include "game/Core/CubeSpawner.h"
#include "game/Core/GameArea.h"
#include "game/Core/ObjectFromVoxels.h"
#include "game/Core/ObjectTrigger.h"
#include "game/Core/PlayerController.h"
#include "game/Core/StartCube.h"
#include "game/DataContainers/LevelData.h"
#include "game/Configs/CoreConfig.h"
#include "game/Configs/DevConfig.h"
#include "game/Configs/DynamicDifficultyConfig.h"
#include "game/Configs/LevelsConfig.h"

namespace Corvane::Tessaroid {

void RegisterGameTypes() {
    Ferrokit::RegisterFrameworkTypes();
    using Engine::TypeRegistry;
    TypeRegistry::RegisterAsset<Configs::CoreConfig>();
    TypeRegistry::RegisterAsset<Configs::DevConfig>();
    TypeRegistry::RegisterAsset<Configs::LevelsConfig>();
    TypeRegistry::RegisterAsset<Configs::DynamicDifficultyConfig>();
    TypeRegistry::RegisterComponent<AppCore::AppParameters>();
    TypeRegistry::RegisterComponent<AppManagers::MData>();
    TypeRegistry::RegisterComponent<AppManagers::MConfig>();
    TypeRegistry::RegisterComponent<AppManagers::MGame>();
    TypeRegistry::RegisterComponent<AppManagers::MWorld>();
    TypeRegistry::RegisterComponent<AppManagers::MCamera>();
    TypeRegistry::RegisterComponent<AppManagers::MDynamicDifficulty>();
    TypeRegistry::RegisterComponent<DataContainers::LevelData>();
    TypeRegistry::RegisterComponent<Core::StartCube>();
    TypeRegistry::RegisterComponent<Core::CubeSpawner>();
    TypeRegistry::RegisterComponent<Core::PlayerController>();
    TypeRegistry::RegisterComponent<Core::GameArea>();
    TypeRegistry::RegisterComponent<Core::ObjectFromVoxels>();
    TypeRegistry::RegisterComponent<Core::ObjectTrigger>();
}

} // namespace Corvane::Tessaroid
