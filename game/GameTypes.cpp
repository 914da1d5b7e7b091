#include "game/GameTypes.h"
#include "framework/Core/UI/TemplateCodec.h"
#include "game/Configs/MaterialsSchemesDictionaryCodec.h"
#include "game/Configs/EnumDictionaryCodec.h"

#include "engine/assets/AssetCodecs.h"

#include "engine/GameObject.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/ui/OnScreenJoystick.h"
#include "framework/FrameworkTypes.h"
#include "game/AppCore/AppCore.h"
#include "game/AppCore/AppLoader.h"
#include "game/AppCore/AppParameters.h"
#include "game/AppManagers/MCamera.h"
#include "game/AppManagers/MColorSchemes.h"
#include "game/AppManagers/MConfig.h"
#include "game/AppManagers/MDynamicDifficulty.h"
#include "game/AppManagers/MData.h"
#include "game/AppManagers/MGame.h"
#include "game/AppManagers/MSound.h"
#include "game/AppManagers/MVibrations.h"
#include "game/AppManagers/MWorld.h"
#include "game/Core/CubeSpawner.h"
#include "game/Core/GameArea.h"
#include "game/Core/ObjectFromVoxels.h"
#include "game/Core/ObjectInfoPanel.h"
#include "game/Core/ObjectTrigger.h"
#include "game/Core/PlayerController.h"
#include "game/Core/StartCube.h"
#include "game/DataContainers/LevelData.h"
#include "game/Configs/ColorScheme.h"
#include "game/Configs/ColorSchemesConfig.h"
#include "game/Configs/CoreConfig.h"
#include "game/Configs/DevConfig.h"
#include "game/Configs/DynamicDifficultyConfig.h"
#include "game/Configs/LevelsConfig.h"
#include "game/Configs/SoundsConfig.h"
#include "game/Configs/VibrationsConfig.h"
#include "game/UI/CubeColorInfoUI.h"
#include "game/AppOperations/OpenMainMenuOperation.h"
#include "game/AppOperations/PreloadOperation.h"
#include "game/AppOperations/ShowRateUsOperation.h"
#include "game/UI/UIBucketUpgradeBtn.h"
#include "game/UI/UIPJoystick.h"
#include "game/UI/UIPLevelIndicator.h"
#include "game/UI/UIPMoneyIndicator.h"
#include "game/UI/UIPRoundProgress.h"
#include "game/UI/UIWGameplay.h"
#include "game/UI/UIWMain.h"
#include "game/UI/UIWRoundEnd.h"

namespace Corvane::Tessaroid {

void RegisterGameTypes() {
    Ferrokit::RegisterFrameworkTypes();
    using Engine::TypeRegistry;
    TypeRegistry::RegisterAsset<Configs::CoreConfig>();
    TypeRegistry::RegisterAsset<Configs::DevConfig>();
    TypeRegistry::RegisterAsset<Configs::LevelsConfig>();
    TypeRegistry::RegisterAsset<Configs::DynamicDifficultyConfig>();
    TypeRegistry::RegisterAsset<Configs::ColorScheme>();
    TypeRegistry::RegisterAsset<Configs::ColorSchemesConfig>();
    TypeRegistry::RegisterComponent<AppCore::AppParameters>();
    TypeRegistry::RegisterComponent<AppManagers::MData>();
    TypeRegistry::RegisterComponent<AppManagers::MConfig>();
    TypeRegistry::RegisterComponent<AppManagers::MGame>();
    TypeRegistry::RegisterComponent<AppManagers::MWorld>();
    TypeRegistry::RegisterComponent<AppManagers::MCamera>();
    TypeRegistry::RegisterComponent<AppManagers::MDynamicDifficulty>();
    TypeRegistry::RegisterAsset<Configs::SoundsConfig>();
    TypeRegistry::RegisterAsset<Configs::VibrationsConfig>();
    TypeRegistry::RegisterComponent<AppManagers::MSound>();
    TypeRegistry::RegisterComponent<AppManagers::MVibrations>();
    TypeRegistry::RegisterComponent<AppManagers::MColorSchemes>();
    TypeRegistry::RegisterComponent<DataContainers::LevelData>();
    TypeRegistry::RegisterComponent<Core::StartCube>();
    TypeRegistry::RegisterComponent<Core::CubeSpawner>();
    TypeRegistry::RegisterComponent<Core::PlayerController>();
    TypeRegistry::RegisterComponent<Core::GameArea>();
    TypeRegistry::RegisterComponent<Core::ObjectFromVoxels>();
    TypeRegistry::RegisterComponent<Core::ObjectTrigger>();
    TypeRegistry::RegisterComponent<Core::ObjectInfoPanel>();
    TypeRegistry::RegisterComponent<UI::CubeColorInfoUI>();
    TypeRegistry::RegisterComponent<AppCore::AppCore>();
    TypeRegistry::RegisterComponent<AppCore::AppLoader>();
    TypeRegistry::RegisterComponent<AppOperations::PreloadOperation>();
    TypeRegistry::RegisterComponent<AppOperations::OpenMainMenuOperation>();
    TypeRegistry::RegisterComponent<AppOperations::ShowRateUsOperation>();
    TypeRegistry::RegisterComponent<UI::UIBucketUpgradeBtn>();
    TypeRegistry::RegisterComponent<UI::UIPJoystick>();
    TypeRegistry::RegisterComponent<UI::UIPLevelIndicator>();
    TypeRegistry::RegisterComponent<UI::UIPMoneyIndicator>();
    TypeRegistry::RegisterComponent<UI::UIPRoundProgress>();
    TypeRegistry::RegisterComponent<UI::UIWGameplay>();
    TypeRegistry::RegisterComponent<UI::UIWMain>();
    TypeRegistry::RegisterComponent<UI::UIWRoundEnd>();
}

} // namespace Corvane::Tessaroid
