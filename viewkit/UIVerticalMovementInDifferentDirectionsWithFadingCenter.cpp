/*
 * Plays the two slides together with a centre that changes both alpha and scale. SetState and the
 * two sequence builders cover the same five properties, so a property added to one has to be added
 * to the others, or the jump and the animation would end in different layouts. The tweens all
 * start at time 0, and only their durations and eases set them apart.
 */
#include "viewkit/UIVerticalMovementInDifferentDirectionsWithFadingCenter.h"

#include "viewkit/TransitionTweens.h"

namespace Corvane::FrameworkUI {

namespace TT = TransitionTweens;

// The alpha belongs to the CanvasGroup but the scale belongs to its transform, so the scale calls
// go through here. An empty centerContent gives null instead of being dereferenced.
Engine::Transform* UIVerticalMovementInDifferentDirectionsWithFadingCenter::CenterTransform() const {
    auto* center = centerContent.Get();
    return center ? &center->GetTransform() : nullptr;
}

void UIVerticalMovementInDifferentDirectionsWithFadingCenter::SetState(bool shown) {
    TT::SetPosition(topContent.Get(), shown ? topContentShownPosition : topContentHidenPosition);
    TT::SetPosition(bottomContent.Get(), shown ? bottomContentShownPosition : bottomContentHidenPosition);
    TT::SetAlpha(centerContent.Get(), shown ? shownCenterAlpha : hidenCenterAlpha);
    TT::SetScale(CenterTransform(), shown ? shownCenterScale : hidenCenterScale);
    TT::SetAlpha(background.Get(), shown ? shownBackgroundAlpha : hidenBackgroundAlpha);
}

// Showing begins from the hidden set, so this passes false; PlayShowing calls it before the tweens
// are built.
void UIVerticalMovementInDifferentDirectionsWithFadingCenter::InitialShowState() { SetState(false); }
void UIVerticalMovementInDifferentDirectionsWithFadingCenter::EndShowState() { SetState(true); }
void UIVerticalMovementInDifferentDirectionsWithFadingCenter::InitialHideState() { SetState(true); }
void UIVerticalMovementInDifferentDirectionsWithFadingCenter::EndHideState() { SetState(false); }

void UIVerticalMovementInDifferentDirectionsWithFadingCenter::Show() {
    PlayShowing([this](Tweens::Sequence& sequence) {
        TT::Insert(sequence, 0.0f, TT::AnchoredPosition(topContent.Get(), topContentShownPosition, movementDuration, movementInEase));
        TT::Insert(sequence, 0.0f, TT::AnchoredPosition(bottomContent.Get(), bottomContentShownPosition, movementDuration, movementInEase));
        // Unlike the background, which fades linearly, the centre's fade takes the ease of the
        // slides. With OutBack the eased value passes its target before it settles.
        TT::Insert(sequence, 0.0f, TT::Alpha(centerContent.Get(), shownCenterAlpha, fadeDuration, movementInEase));
        // Scaling lasts for movementDuration, not fadeDuration: by default the fade is over at 0.2
        // s and the centre goes on growing from 0.3 to 1 until 0.6 s.
        TT::Insert(sequence, 0.0f, TT::Scale(CenterTransform(), shownCenterScale, movementDuration, scaleCenterInEase));
        TT::Insert(sequence, 0.0f, TT::Alpha(background.Get(), shownBackgroundAlpha, fadeDuration, Tweens::Ease::Linear));
    });
}

void UIVerticalMovementInDifferentDirectionsWithFadingCenter::Hide() {
    // Nothing is reset first, so a hide that interrupts a show takes the centre from the alpha and
    // scale it had reached.
    PlayHiding([this](Tweens::Sequence& sequence) {
        TT::Insert(sequence, 0.0f, TT::AnchoredPosition(topContent.Get(), topContentHidenPosition, movementDuration, movementOutEase));
        TT::Insert(sequence, 0.0f, TT::AnchoredPosition(bottomContent.Get(), bottomContentHidenPosition, movementDuration, movementOutEase));
        TT::Insert(sequence, 0.0f, TT::Alpha(centerContent.Get(), hidenCenterAlpha, fadeDuration, movementOutEase));
        // By default the centre has faded out at 0.2 s, while its scale goes on to 0.3 until 0.6
        // s; the end-of-hiding callback waits for the longer of the two.
        TT::Insert(sequence, 0.0f, TT::Scale(CenterTransform(), hidenCenterScale, movementDuration, scaleCenterOutEase));
        TT::Insert(sequence, 0.0f, TT::Alpha(background.Get(), hidenBackgroundAlpha, fadeDuration, Tweens::Ease::Linear));
    });
}

} // namespace Corvane::FrameworkUI
