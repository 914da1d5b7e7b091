/*
 * Puts the five panel components into the engine's type registry through one function.
 * RegisterUITypes calls it ahead of the piece types and the windows, so a new panel needs only its
 * header and line here.
 */
#include "game/UI/UITypeGroups.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/assets/TypeRegistry.h"
#include "game/UI/UIPJoystick.h"
#include "game/UI/UIPLevelIndicator.h"
#include "game/UI/UIPMoneyIndicator.h"
#include "game/UI/UIPRoundProgress.h"
#include "game/UI/UIPSettings.h"

namespace Corvane::Tessaroid::UI {

void RegisterUIPanelTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<UIPJoystick>();
    TypeRegistry::RegisterComponent<UIPLevelIndicator>();
    TypeRegistry::RegisterComponent<UIPMoneyIndicator>();
    TypeRegistry::RegisterComponent<UIPRoundProgress>();
    TypeRegistry::RegisterComponent<UIPSettings>();
}

} // namespace Corvane::Tessaroid::UI
