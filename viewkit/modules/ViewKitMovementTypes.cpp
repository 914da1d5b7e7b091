/*
 * Registers the two vertical slide transitions, without and with the fading centre, as separate
 * components, since neither class derives from the other.
 */
#include "viewkit/modules/ViewKitTypeGroups.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/assets/TypeRegistry.h"
#include "viewkit/UIVerticalMovementInDifferentDirections.h"
#include "viewkit/UIVerticalMovementInDifferentDirectionsWithFadingCenter.h"

namespace Corvane::FrameworkUI {

void RegisterViewKitMovementTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<UIVerticalMovementInDifferentDirections>();
    TypeRegistry::RegisterComponent<UIVerticalMovementInDifferentDirectionsWithFadingCenter>();
}

} // namespace Corvane::FrameworkUI
