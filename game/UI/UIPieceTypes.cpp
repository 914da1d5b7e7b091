#include "game/UI/UITypeGroups.h"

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
#include "game/UI/UICoinsFlight.h"

namespace Corvane::Tessaroid::UI {

void RegisterUIPieceTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<CubeColorInfoUI>();
    TypeRegistry::RegisterComponent<UIBucketUpgradeBtn>();
    TypeRegistry::RegisterComponent<UICoinsFlight>();
}

} // namespace Corvane::Tessaroid::UI
