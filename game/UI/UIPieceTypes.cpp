/*
 * Adds the three smaller UI components to the type registry; RegisterUITypes calls this after the
 * panels and before it registers the windows themselves.
 */
#include "game/UI/UITypeGroups.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/assets/TypeRegistry.h"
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
