/*
 * Declares a transition with three moving parts and a background, each with a shown and a hidden
 * value. Top and bottom are held as RectTransforms because they are moved, while the centre and
 * the background are CanvasGroups because they are faded. The state overrides jump to one set of
 * values and Show and Hide play towards one, with the base class keeping the sequences and the
 * callbacks.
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

// As UIVerticalMovementInDifferentDirections (without fade delays), plus a centre part that fades
// and scales in and out between the two. Works with any view.
class UIVerticalMovementInDifferentDirectionsWithFadingCenter : public UIViewTransition {
public:
    void InitialShowState() override;
    void EndShowState() override;
    void InitialHideState() override;
    void EndHideState() override;
    void Show() override;
    void Hide() override;

    // Hides the base's function of the same name, so the base's list is joined in by hand to keep
    // the inherited duration.
    static constexpr auto SerializedFields() {
        using Engine::MakeField;
        using T = UIVerticalMovementInDifferentDirectionsWithFadingCenter;
        // The order here differs from the order of the declarations, and each entry pairs its own
        // name with its member. Keep the two halves of a pair together when editing, since two
        // fields of the same type could be swapped without a compile error.
        return std::tuple_cat(
            UIViewTransition::SerializedFields(),
            std::tuple{MakeField("movementDuration", &T::movementDuration), MakeField("fadeDuration", &T::fadeDuration),
                       MakeField("movementInEase", &T::movementInEase), MakeField("movementOutEase", &T::movementOutEase),
                       MakeField("scaleCenterInEase", &T::scaleCenterInEase), MakeField("scaleCenterOutEase", &T::scaleCenterOutEase),
                       MakeField("shownBackgroundAlpha", &T::shownBackgroundAlpha), MakeField("hidenBackgroundAlpha", &T::hidenBackgroundAlpha),
                       MakeField("topContentShownPosition", &T::topContentShownPosition),
                       MakeField("topContentHidenPosition", &T::topContentHidenPosition), MakeField("shownCenterAlpha", &T::shownCenterAlpha),
                       MakeField("hidenCenterAlpha", &T::hidenCenterAlpha), MakeField("shownCenterScale", &T::shownCenterScale),
                       MakeField("hidenCenterScale", &T::hidenCenterScale),
                       MakeField("bottomContentShownPosition", &T::bottomContentShownPosition),
                       MakeField("bottomContentHidenPosition", &T::bottomContentHidenPosition), MakeField("background", &T::background),
                       MakeField("topContent", &T::topContent), MakeField("centerContent", &T::centerContent),
                       MakeField("bottomContent", &T::bottomContent)});
    }

private:
    // Writes all five animated properties at once, with no tween: true for the shown set, false
    // for the hidden one.
    void SetState(bool shown);
    // Looked up from centerContent on each call and not stored, so it follows a change of that
    // reference; null when the reference is empty.
    Engine::Transform* CenterTransform() const;

    // Times the slides and also the centre's scale.
    float movementDuration = 0.6f;
    // Times both the centre's fade and the background's, so the two cannot be given different
    // lengths.
    float fadeDuration = 0.2f;
    // Also the ease of the centre's fade, so changing it alters more than the slides.
    Tweens::Ease movementInEase = Tweens::Ease::OutBack;
    Tweens::Ease movementOutEase = Tweens::Ease::OutBack;
    // Separate from movementInEase, so the centre can grow with a different curve from the one the
    // parts slide with.
    Tweens::Ease scaleCenterInEase = Tweens::Ease::OutBack;
    Tweens::Ease scaleCenterOutEase = Tweens::Ease::OutBack;
    float shownBackgroundAlpha = 1.0f;
    float hidenBackgroundAlpha = 0.0f;
    Engine::Vector2 topContentShownPosition{0.0f, 0.0f};
    // Positive here and negative for the bottom part, so the two leave in opposite directions,
    // 1200 units each from the shown position.
    Engine::Vector2 topContentHidenPosition{0.0f, 1200.0f};
    float shownCenterAlpha = 1.0f;
    float hidenCenterAlpha = 0.0f;
    Engine::Vector3 shownCenterScale{1.0f, 1.0f, 1.0f};
    // Not zero: the centre shrinks to 30 percent, and it is the alpha going to 0 that makes it
    // vanish.
    Engine::Vector3 hidenCenterScale{0.3f, 0.3f, 0.3f};
    Engine::Vector2 bottomContentShownPosition{0.0f, 0.0f};
    Engine::Vector2 bottomContentHidenPosition{0.0f, -1200.0f};
    Engine::Ref<Engine::UI::CanvasGroup> background;
    Engine::Ref<Engine::UI::RectTransform> topContent;
    Engine::Ref<Engine::UI::CanvasGroup> centerContent;
    Engine::Ref<Engine::UI::RectTransform> bottomContent;
};

} // namespace Corvane::FrameworkUI
