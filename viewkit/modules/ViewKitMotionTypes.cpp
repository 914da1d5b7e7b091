/*
 * Registers the four simple moving and scaling components of popups and panels, one call for each
 * type.
 */
#include "viewkit/modules/ViewKitTypeGroups.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/assets/TypeRegistry.h"
#include "viewkit/CorvaneSDK/UIPopupSimpleScaling.h"
#include "viewkit/UIPanelSimpleMoving.h"
#include "viewkit/UIPanelSimpleScaling.h"
#include "viewkit/UIPopupSimpleMoving.h"

namespace Corvane::FrameworkUI {

void RegisterViewKitMotionTypes() {
    using Engine::TypeRegistry;
    // This type sits in CorvaneSDK::FrameworkUI and not in the namespace around this function,
    // hence the longer name.
    TypeRegistry::RegisterComponent<CorvaneSDK::FrameworkUI::UIPopupSimpleScaling>();
    TypeRegistry::RegisterComponent<UIPopupSimpleMoving>();
    TypeRegistry::RegisterComponent<UIPanelSimpleMoving>();
    TypeRegistry::RegisterComponent<UIPanelSimpleScaling>();
}

} // namespace Corvane::FrameworkUI
