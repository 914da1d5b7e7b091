/*
 * Moves a popup's content and fades the content and the background separately. Initialize takes
 * both parts from the popup view. The state methods write position and both alphas at once through
 * SetState, while Show and Hide put three tweens on one sequence, each given only the value to end
 * on.
 */
#include "viewkit/UIPopupSimpleMoving.h"

#include "viewkit/TransitionTweens.h"
#include "viewkit/UIPopupView.h"

namespace Corvane::FrameworkUI {

namespace TT = TransitionTweens;

void UIPopupSimpleMoving::Initialize(UIBaseView& view, Callback endShowingCallback, Callback endHidingCallback) {
    if (auto* popup = dynamic_cast<UIPopupView*>(&view)) {
        // A missing part is skipped, and its group then keeps whatever value data gave it.
        if (auto* background = popup->Background()) cgBackground = TT::GroupOf(background->GetGameObject());
        if (auto* content = popup->Content()) {
            cgContent = TT::GroupOf(content->GetGameObject());
            _content = content;
        }
    }
    // Last, because the base step may already need the groups and the rectangle found above.
    UIViewTransition::Initialize(view, std::move(endShowingCallback), std::move(endHidingCallback));
}

// One place for the three values, so no state method can leave one of them over from an earlier
// transition.
void UIPopupSimpleMoving::SetState(const Engine::Vector2& position, float contentAlpha, float backgroundAlpha) {
    TT::SetPosition(_content.Get(), position);
    TT::SetAlpha(cgContent.Get(), contentAlpha);
    TT::SetAlpha(cgBackground.Get(), backgroundAlpha);
}

void UIPopupSimpleMoving::InitialShowState() { SetState(hidenAnchoredPosition, 0.0f, initialBackgroundAlpha); }
// Matches where Show's tweens end: the shown position, content alpha 1 and the background at
// `endBackgroundAlpha`.
void UIPopupSimpleMoving::EndShowState() { SetState(shownAnchoredPosition, 1.0f, endBackgroundAlpha); }
void UIPopupSimpleMoving::InitialHideState() { SetState(shownAnchoredPosition, 0.0f, endBackgroundAlpha); }
void UIPopupSimpleMoving::EndHideState() { SetState(hidenAnchoredPosition, 1.0f, initialBackgroundAlpha); }

void UIPopupSimpleMoving::Show() {
    PlayShowing([this](Tweens::Sequence& sequence) {
        // A fixed 0.2 s, independent of `duration`: with a duration of 0.5 the content is opaque
        // after 0.2 s and goes on moving for another 0.3 s.
        TT::Insert(sequence, 0.0f, TT::Alpha(cgContent.Get(), 1.0f, 0.2f, Tweens::Ease::Linear));
        TT::Insert(sequence, 0.0f, TT::AnchoredPosition(_content.Get(), shownAnchoredPosition, duration, showPopupEase));
        TT::Insert(sequence, 0.0f, TT::Alpha(cgBackground.Get(), endBackgroundAlpha, duration));
    });
}

void UIPopupSimpleMoving::Hide() {
    PlayHiding([this](Tweens::Sequence& sequence) {
        // Placed at 0.3 s and 0.2 s long, so this tween ends at 0.5 s whatever `duration` is. With
        // a duration of 0.25 the movement is over before it begins.
        TT::Insert(sequence, 0.3f, TT::Alpha(cgContent.Get(), 0.0f, 0.2f, Tweens::Ease::Linear));
        TT::Insert(sequence, 0.0f, TT::AnchoredPosition(_content.Get(), hidenAnchoredPosition, duration, hidePopupEase));
        // Returns the background to the alpha that InitialShowState gives it, ready for the next
        // showing.
        TT::Insert(sequence, 0.0f, TT::Alpha(cgBackground.Get(), initialBackgroundAlpha, duration));
    });
}

} // namespace Corvane::FrameworkUI
