/*
 * Brings the whole view kit into the type registry and then lists the methods that click events
 * can reach. The groups are registered first, then the components that belong to none of them,
 * then the event methods.
 */
#include "viewkit/modules/ViewKitTypes.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/assets/TypeRegistry.h"
#include "viewkit/HyperCasual/UIManager.h"
#include "viewkit/HyperCasual/UISettingsView.h"
#include "viewkit/UIBaseCanvas.h"
#include "viewkit/UIEvent.h"
#include "viewkit/UIPanelView.h"
#include "viewkit/UIPopupView.h"
#include "viewkit/modules/ViewKitTypeGroups.h"

namespace Corvane::FrameworkUI {

void RegisterViewKitTypes() {
    using Engine::TypeRegistry;
    // A new group has to be called from here as well as declared in ViewKitTypeGroups.h, or its
    // types stay unregistered.
    RegisterViewKitMotionTypes();
    RegisterViewKitMovementTypes();
    RegisterViewKitTweenTypes();
    RegisterViewKitButtonTypes();
    RegisterViewKitScreenTypes();
    // The manager, the canvas and the views are registered directly, outside the groups.
    TypeRegistry::RegisterComponent<HyperCasual::UIManager>();
    TypeRegistry::RegisterComponent<UIBaseCanvas>();
    TypeRegistry::RegisterComponent<UIPanelView>();
    TypeRegistry::RegisterComponent<UIPopupView>();
    TypeRegistry::RegisterComponent<HyperCasual::UISettingsView>();

    // What the buttons' click events may call.
    UIEventMethods::Register<HyperCasual::UISettingsView>("ClickSoundButtonHandler", &HyperCasual::UISettingsView::ClickSoundButtonHandler);
    UIEventMethods::Register<HyperCasual::UISettingsView>("ClickTermsOfUseButtonHandler",
                                                          &HyperCasual::UISettingsView::ClickTermsOfUseButtonHandler);
    UIEventMethods::Register<HyperCasual::UISettingsView>("ClickPrivacyPolicyButtonHandler",
                                                          &HyperCasual::UISettingsView::ClickPrivacyPolicyButtonHandler);
    UIEventMethods::Register<HyperCasual::UISettingsView>("ClickHideSettingsButtonHandler",
                                                          &HyperCasual::UISettingsView::ClickHideSettingsButtonHandler);
    UIEventMethods::Register<HyperCasual::UIManager>("ShowSettings", &HyperCasual::UIManager::ShowSettings);
    // Registered for the base view class, not separately for UIPanelView and UIPopupView.
    UIEventMethods::Register<UIBaseView>("Show", &UIBaseView::Show);
    UIEventMethods::Register<UIBaseView>("Hide", &UIBaseView::Hide);
    // Show and Hide now stand for two classes, so the class in the template argument is what tells
    // the entries apart.
    UIEventMethods::Register<UIBaseCanvas>("Show", &UIBaseCanvas::Show);
    UIEventMethods::Register<UIBaseCanvas>("Hide", &UIBaseCanvas::Hide);
}

} // namespace Corvane::FrameworkUI
