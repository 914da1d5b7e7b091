/*
 * Registers the anchored position, rotation and scale tweens as three separate components, so that
 * an object can carry just the ones it needs.
 */
#include "viewkit/modules/ViewKitTypeGroups.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/assets/TypeRegistry.h"
#include "viewkit/UIAnchorPositionTween.h"
#include "viewkit/UIRotateTween.h"
#include "viewkit/UIScaleTween.h"

namespace Corvane::FrameworkUI {

void RegisterViewKitTweenTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<UIAnchorPositionTween>();
    TypeRegistry::RegisterComponent<UIRotateTween>();
    TypeRegistry::RegisterComponent<UIScaleTween>();
}

} // namespace Corvane::FrameworkUI
