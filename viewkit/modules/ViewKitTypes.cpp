#include "viewkit/modules/ViewKitTypes.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/assets/TypeRegistry.h"
#include "viewkit/CorvaneSDK/UIPopupSimpleScaling.h"
#include "viewkit/HyperCasual/UIManager.h"
#include "viewkit/HyperCasual/UISettingsView.h"
#include "viewkit/PEDestoryTimed.h"
#include "viewkit/UIAnchorPositionTween.h"
#include "viewkit/UIBaseCanvas.h"
#include "viewkit/UIBaseParticles.h"
#include "viewkit/UIButton.h"
#include "viewkit/UIButtonPressedTransition.h"
#include "viewkit/UIButtonScaleTransition.h"
#include "viewkit/UIEvent.h"
#include "viewkit/UIPanelSimpleMoving.h"
#include "viewkit/UIPanelSimpleScaling.h"
#include "viewkit/UIPanelView.h"
#include "viewkit/UIParticleImages.h"
#include "viewkit/UIPopupSimpleMoving.h"
#include "viewkit/UIPopupView.h"
#include "viewkit/UIRotateTween.h"
#include "viewkit/UISafeArea.h"
#include "viewkit/UIScaleTween.h"
#include "viewkit/UIVerticalMovementInDifferentDirections.h"
#include "viewkit/UIVerticalMovementInDifferentDirectionsWithFadingCenter.h"
#include "viewkit/UltraWideScreenSupport.h"

namespace Corvane::FrameworkUI {

void RegisterViewKitTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<HyperCasual::UIManager>();
    TypeRegistry::RegisterComponent<UIBaseCanvas>();
    TypeRegistry::RegisterComponent<UIPanelView>();
    TypeRegistry::RegisterComponent<UIPopupView>();
    TypeRegistry::RegisterComponent<HyperCasual::UISettingsView>();
    TypeRegistry::RegisterComponent<CorvaneSDK::FrameworkUI::UIPopupSimpleScaling>();
    TypeRegistry::RegisterComponent<UIPopupSimpleMoving>();
    TypeRegistry::RegisterComponent<UIPanelSimpleMoving>();
    TypeRegistry::RegisterComponent<UIPanelSimpleScaling>();
    TypeRegistry::RegisterComponent<UIVerticalMovementInDifferentDirections>();
    TypeRegistry::RegisterComponent<UIVerticalMovementInDifferentDirectionsWithFadingCenter>();
    TypeRegistry::RegisterComponent<UIButton>();
    TypeRegistry::RegisterComponent<UIButtonScaleTransition>();
    TypeRegistry::RegisterComponent<UIButtonPressedTransition>();
    TypeRegistry::RegisterComponent<UIAnchorPositionTween>();
    TypeRegistry::RegisterComponent<UIRotateTween>();
    TypeRegistry::RegisterComponent<UIScaleTween>();
    TypeRegistry::RegisterComponent<UISafeArea>();
    TypeRegistry::RegisterComponent<UltraWideScreenSupport>();
    TypeRegistry::RegisterComponent<UIBaseParticles>();
    TypeRegistry::RegisterComponent<UIParticleImages>();
    TypeRegistry::RegisterComponent<PEDestoryTimed>();

    // What the buttons' click events may call.
    UIEventMethods::Register<HyperCasual::UISettingsView>("ClickSoundButtonHandler", &HyperCasual::UISettingsView::ClickSoundButtonHandler);
    UIEventMethods::Register<HyperCasual::UISettingsView>("ClickTermsOfUseButtonHandler",
                                                          &HyperCasual::UISettingsView::ClickTermsOfUseButtonHandler);
    UIEventMethods::Register<HyperCasual::UISettingsView>("ClickPrivacyPolicyButtonHandler",
                                                          &HyperCasual::UISettingsView::ClickPrivacyPolicyButtonHandler);
    UIEventMethods::Register<HyperCasual::UISettingsView>("ClickHideSettingsButtonHandler",
                                                          &HyperCasual::UISettingsView::ClickHideSettingsButtonHandler);
    UIEventMethods::Register<HyperCasual::UIManager>("ShowSettings", &HyperCasual::UIManager::ShowSettings);
    UIEventMethods::Register<UIBaseView>("Show", &UIBaseView::Show);
    UIEventMethods::Register<UIBaseView>("Hide", &UIBaseView::Hide);
    UIEventMethods::Register<UIBaseCanvas>("Show", &UIBaseCanvas::Show);
    UIEventMethods::Register<UIBaseCanvas>("Hide", &UIBaseCanvas::Hide);
}

} // namespace Corvane::FrameworkUI
