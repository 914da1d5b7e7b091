#pragma once
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SerializedField.h"
#include "engine/ui/CanvasGroup.h"
#include "viewkit/TweenEnums.h"
#include "viewkit/UIViewTransition.h"

#include <tuple>

namespace Corvane::FrameworkUI {
class UIPopupView;
}

namespace CorvaneSDK::FrameworkUI {

// A popup that scales its content in from `hiddenScale` while fading it in, over a background that
// fades to `endBackgroundAlpha` (the dim); hiding scales it down again and fades both out. The
// reference member of the transitions. Its view must be a popup.
class UIPopupSimpleScaling : public Corvane::FrameworkUI::UIViewTransition {
public:
    // Canvas groups of the popup's Background and Content, added where missing.
    void Initialize(Corvane::FrameworkUI::UIBaseView& view, Callback endShowingCallback, Callback endHidingCallback) override;
    void InitialShowState() override;
    void EndShowState() override;
    void InitialHideState() override;
    void EndHideState() override;
    void Show() override;
    void Hide() override;

    Engine::UI::CanvasGroup* BackgroundGroup() const { return cgBackground.Get(); }
    Engine::UI::CanvasGroup* ContentGroup() const { return cgContent.Get(); }

    static constexpr auto SerializedFields() {
        using Engine::MakeField;
        return std::tuple_cat(UIViewTransition::SerializedFields(),
                              std::tuple{MakeField("cgBackground", &UIPopupSimpleScaling::cgBackground),
                                         MakeField("cgContent", &UIPopupSimpleScaling::cgContent),
                                         MakeField("shownScale", &UIPopupSimpleScaling::shownScale),
                                         MakeField("showPopupEase", &UIPopupSimpleScaling::showPopupEase),
                                         MakeField("hiddenScale", &UIPopupSimpleScaling::hiddenScale),
                                         MakeField("hidePopupEase", &UIPopupSimpleScaling::hidePopupEase),
                                         MakeField("initialBackgroundAlpha", &UIPopupSimpleScaling::initialBackgroundAlpha),
                                         MakeField("endBackgroundAlpha", &UIPopupSimpleScaling::endBackgroundAlpha)});
    }

private:
    void SetState(const Engine::Vector3& scale, float contentAlpha, float backgroundAlpha);
    Engine::Transform* ContentTransform() const;

    Engine::Ref<Engine::UI::CanvasGroup> cgBackground;
    Engine::Ref<Engine::UI::CanvasGroup> cgContent;
    Engine::Vector3 shownScale{1.0f, 1.0f, 1.0f};
    Tweens::Ease showPopupEase = Tweens::Ease::OutBack;
    Engine::Vector3 hiddenScale{0.3f, 0.3f, 0.3f};
    Tweens::Ease hidePopupEase = Tweens::Ease::OutBack;
    float initialBackgroundAlpha = 0.0f;
    float endBackgroundAlpha = 0.6f;
};

} // namespace CorvaneSDK::FrameworkUI
