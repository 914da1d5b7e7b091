/*
 * Declares the popup's sliding transition: its positions, eases and background alphas come from
 * data, and its two canvas groups may too. Initialize links these settings to the actual popup,
 * and both the instant states and the tweens read them from the same fields.
 */
#pragma once
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SerializedField.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "viewkit/TweenEnums.h"
#include "viewkit/UIViewTransition.h"

#include <tuple>

namespace Corvane::FrameworkUI {

// A popup whose content slides between two anchored positions while fading, over a background
// that fades to `endBackgroundAlpha`. Its view must be a popup.
class UIPopupSimpleMoving : public UIViewTransition {
public:
    void Initialize(UIBaseView& view, Callback endShowingCallback, Callback endHidingCallback) override;
    void InitialShowState() override;
    void EndShowState() override;
    void InitialHideState() override;
    void EndHideState() override;
    void Show() override;
    void Hide() override;

    static constexpr auto SerializedFields() {
        using Engine::MakeField;
        // Adds this class's settings after the base transition's. Data is matched by the strings,
        // so the spelling of "hidenAnchoredPosition" has to stay as it is for existing data.
        return std::tuple_cat(UIViewTransition::SerializedFields(),
                              std::tuple{MakeField("cgBackground", &UIPopupSimpleMoving::cgBackground),
                                         MakeField("cgContent", &UIPopupSimpleMoving::cgContent),
                                         MakeField("shownAnchoredPosition", &UIPopupSimpleMoving::shownAnchoredPosition),
                                         MakeField("showPopupEase", &UIPopupSimpleMoving::showPopupEase),
                                         MakeField("hidenAnchoredPosition", &UIPopupSimpleMoving::hidenAnchoredPosition),
                                         MakeField("hidePopupEase", &UIPopupSimpleMoving::hidePopupEase),
                                         MakeField("initialBackgroundAlpha", &UIPopupSimpleMoving::initialBackgroundAlpha),
                                         MakeField("endBackgroundAlpha", &UIPopupSimpleMoving::endBackgroundAlpha)});
    }

private:
    // Applies the values at once, without a tween; shared by the four state methods.
    void SetState(const Engine::Vector2& position, float contentAlpha, float backgroundAlpha);

    // Serialized, but Initialize replaces it when the popup has a Background, so a value from data
    // lasts only without one. The same holds for `cgContent` and the Content.
    Engine::Ref<Engine::UI::CanvasGroup> cgBackground;
    Engine::Ref<Engine::UI::CanvasGroup> cgContent;
    // Not serialized, unlike the groups: it is set only from the popup view, and stays empty if
    // the view is not a popup or has no Content.
    Engine::Ref<Engine::UI::RectTransform> _content;
    Engine::Vector2 shownAnchoredPosition{0.0f, 1200.0f};
    Tweens::Ease showPopupEase = Tweens::Ease::OutBack;
    Engine::Vector2 hidenAnchoredPosition{0.0f, 0.0f};
    Tweens::Ease hidePopupEase = Tweens::Ease::OutBack;
    // Serves both ways: the background's alpha before showing and the one Hide fades it back to.
    float initialBackgroundAlpha = 0.0f;
    // Below 1, so whatever lies behind the popup still shows through the background when it is
    // fully open.
    float endBackgroundAlpha = 0.6f;
};

} // namespace Corvane::FrameworkUI
