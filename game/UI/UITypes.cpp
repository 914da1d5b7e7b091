#include "game/UI/UITypes.h"

#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/assets/AssetCodecs.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/ui/OnScreenJoystick.h"
#include "framework/Core/UI/TemplateCodec.h"
#include "game/AppManagers/GameWindows.h"
#include "game/UI/CubeColorInfoUI.h"
#include "game/UI/UIBucketUpgradeBtn.h"
#include "game/UI/UIPJoystick.h"
#include "game/UI/UIPLevelIndicator.h"
#include "game/UI/UIPMoneyIndicator.h"
#include "game/UI/UIPRoundProgress.h"
#include "game/UI/UIWGameplay.h"
#include "game/UI/UIWMain.h"
#include "game/UI/UIWRoundEnd.h"
#include "game/UI/UIPSettings.h"
#include "game/UI/UICoinsFlight.h"

namespace Corvane::Tessaroid::UI {

void RegisterUITypes() {
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<CubeColorInfoUI>();
    TypeRegistry::RegisterComponent<UIBucketUpgradeBtn>();
    TypeRegistry::RegisterComponent<UIPJoystick>();
    TypeRegistry::RegisterComponent<UIPLevelIndicator>();
    TypeRegistry::RegisterComponent<UIPMoneyIndicator>();
    TypeRegistry::RegisterComponent<UIPRoundProgress>();
    TypeRegistry::RegisterComponent<UIWGameplay>();
    TypeRegistry::RegisterComponent<UIWMain>();
    TypeRegistry::RegisterComponent<UIWRoundEnd>();
    TypeRegistry::RegisterComponent<UIPSettings>();
    TypeRegistry::RegisterComponent<UICoinsFlight>();
    // The round controller and the operations, below this folder, open these windows by type.
    AppManagers::GameWindows::SetTypes({typeid(UIWMain), typeid(UIWGameplay), typeid(UIWRoundEnd)});
}

} // namespace Corvane::Tessaroid::UI
