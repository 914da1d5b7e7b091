/*
 * Moves the two parts and fades the background by two routes that share the same end values:
 * SetState writes them at once, while Show and Hide insert tweens towards them. PlayShowing calls
 * InitialShowState before it runs the builder, so a show starts from the hidden values.
 */
#include "viewkit/UIVerticalMovementInDifferentDirections.h"

#include "viewkit/TransitionTweens.h"

namespace Corvane::FrameworkUI {

namespace TT = TransitionTweens;

void UIVerticalMovementInDifferentDirections::SetState(bool shown) {
    TT::SetPosition(topContent.Get(), shown ? topContentShownPosition : topContentHidenPosition);
    TT::SetPosition(bottomContent.Get(), shown ? bottomContentShownPosition : bottomContentHidenPosition);
    TT::SetAlpha(background.Get(), shown ? shownBackgroundAlpha : hidenBackgroundAlpha);
}

// The start of a show is the hidden layout and the start of a hide is the shown one, hence false
// here and true in InitialHideState.
void UIVerticalMovementInDifferentDirections::InitialShowState() { SetState(false); }
void UIVerticalMovementInDifferentDirections::EndShowState() { SetState(true); }
void UIVerticalMovementInDifferentDirections::InitialHideState() { SetState(true); }
void UIVerticalMovementInDifferentDirections::EndHideState() { SetState(false); }

void UIVerticalMovementInDifferentDirections::Show() {
    // The builder runs inside PlayShowing, before that returns, or not at all when a show is
    // already active, so capturing this is enough.
    PlayShowing([this](Tweens::Sequence& sequence) {
        TT::Insert(sequence, 0.0f, TT::AnchoredPosition(topContent.Get(), topContentShownPosition, movementDuration, movementInEase));
        TT::Insert(sequence, 0.0f, TT::AnchoredPosition(bottomContent.Get(), bottomContentShownPosition, movementDuration, movementInEase));
        // By default the fade ends at 0.0 + 0.2 = 0.2 s, well inside the 0.6 s slide. A delay
        // above 0.4 s makes the fade end last and so puts off the end-of-showing callback.
        TT::Insert(sequence, fadeInDelay, TT::Alpha(background.Get(), shownBackgroundAlpha, fadeDuration, Tweens::Ease::Linear));
    });
}

void UIVerticalMovementInDifferentDirections::Hide() {
    PlayHiding([this](Tweens::Sequence& sequence) {
        TT::Insert(sequence, 0.0f, TT::AnchoredPosition(topContent.Get(), topContentHidenPosition, movementDuration, movementOutEase));
        TT::Insert(sequence, 0.0f, TT::AnchoredPosition(bottomContent.Get(), bottomContentHidenPosition, movementDuration, movementOutEase));
        // A fadeOutDelay of 0.4 would hold the background until the last 0.2 s of the default
        // slide.
        TT::Insert(sequence, fadeOutDelay, TT::Alpha(background.Get(), hidenBackgroundAlpha, fadeDuration, Tweens::Ease::Linear));
    });
}

} // namespace Corvane::FrameworkUI
