#include "game/UI/UITypes.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/assets/TypeRegistry.h"
#include "framework/Core/UI/TemplateCodec.h"
#include "game/UI/UIBucketUpgradeBtn.h"
#include "game/UI/UITypeGroups.h"
#include "game/UI/UIWGameplay.h"
#include "game/UI/UIWMain.h"
#include "game/UI/UIWRoundEnd.h"

namespace Corvane::Tessaroid::UI {

void RegisterUITypes() {
    using Engine::TypeRegistry;
    RegisterUIPanelTypes();
    RegisterUIPieceTypes();
    TypeRegistry::RegisterComponent<UIWGameplay>();
    TypeRegistry::RegisterComponent<UIWMain>();
    TypeRegistry::RegisterComponent<UIWRoundEnd>();
    // The round controller and the operations, below this folder, open these windows by type.
    AppManagers::GameWindows::SetTypes({typeid(UIWMain), typeid(UIWGameplay), typeid(UIWRoundEnd)});
}

} // namespace Corvane::Tessaroid::UI
