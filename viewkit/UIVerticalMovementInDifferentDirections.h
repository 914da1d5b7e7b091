/*
 * Declares a transition that keeps a shown and a hidden value for each part it animates, and picks
 * between the two sets. The overrides are the entry points: the state methods jump to one set
 * through SetState, and Show and Hide play towards one through the base's sequences. The values
 * are read when a sequence is built, so a change made during a play takes effect from the next
 * one.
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

// A top part and a bottom part that slide in from opposite sides (and out again), with an optional
// background that fades. Works with any view.
class UIVerticalMovementInDifferentDirections : public UIViewTransition {
public:
    void InitialShowState() override;
    void EndShowState() override;
    void InitialHideState() override;
    void EndHideState() override;
    void Show() override;
    void Hide() override;

    // This static function hides the base's one of the same name, so the base's fields have to be
    // joined in explicitly; without tuple_cat the inherited duration would drop out of the list.
    static constexpr auto SerializedFields() {
        using Engine::MakeField;
        using T = UIVerticalMovementInDifferentDirections;
        // Each name is a string beside its member pointer, so renaming a member does not change
        // the name used in data. A new serialized field needs an entry here as well as a
        // declaration.
        return std::tuple_cat(UIViewTransition::SerializedFields(),
                              std::tuple{MakeField("movementDuration", &T::movementDuration), MakeField("fadeDuration", &T::fadeDuration),
                                         MakeField("fadeInDelay", &T::fadeInDelay), MakeField("fadeOutDelay", &T::fadeOutDelay),
                                         MakeField("movementInEase", &T::movementInEase), MakeField("movementOutEase", &T::movementOutEase),
                                         MakeField("shownBackgroundAlpha", &T::shownBackgroundAlpha),
                                         MakeField("hidenBackgroundAlpha", &T::hidenBackgroundAlpha),
                                         MakeField("topContentShownPosition", &T::topContentShownPosition),
                                         MakeField("topContentHidenPosition", &T::topContentHidenPosition),
                                         MakeField("bottomContentShownPosition", &T::bottomContentShownPosition),
                                         MakeField("bottomContentHidenPosition", &T::bottomContentHidenPosition),
                                         MakeField("background", &T::background), MakeField("topContent", &T::topContent),
                                         MakeField("bottomContent", &T::bottomContent)});
    }

private:
    // Writes both positions and the background alpha without a tween; true picks the shown set,
    // false the hidden one.
    void SetState(bool shown);

    // Shared by both parts in both directions, so top and bottom start and finish together.
    float movementDuration = 0.6f;
    float fadeDuration = 0.2f;
    // Seconds from the start of the sequence to the start of the background fade; the slides do
    // not wait for it.
    float fadeInDelay = 0.0f;
    float fadeOutDelay = 0.0f;
    // OutBack runs past its target and then settles back, so a part arriving at 0 briefly goes
    // beyond it.
    Tweens::Ease movementInEase = Tweens::Ease::OutBack;
    Tweens::Ease movementOutEase = Tweens::Ease::OutBack;
    float shownBackgroundAlpha = 1.0f;
    float hidenBackgroundAlpha = 0.0f;
    Engine::Vector2 topContentShownPosition{0.0f, 0.0f};
    // The y values of the two hidden positions have opposite signs, which is what sends the parts
    // to opposite sides: each travels 1200 units to or from 0.
    Engine::Vector2 topContentHidenPosition{0.0f, 1200.0f};
    Engine::Vector2 bottomContentShownPosition{0.0f, 0.0f};
    Engine::Vector2 bottomContentHidenPosition{0.0f, -1200.0f};
    Engine::Ref<Engine::UI::CanvasGroup> background;
    Engine::Ref<Engine::UI::RectTransform> topContent;
    Engine::Ref<Engine::UI::RectTransform> bottomContent;
};

} // namespace Corvane::FrameworkUI
