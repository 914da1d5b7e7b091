/*
 * Slides a panel's rectangle between two anchored positions. Initialize finds the rectangle, and
 * everything else goes through Content(). The four state methods jump straight to a position,
 * while Show and Hide pass PlayShowing and PlayHiding a builder that adds one position tween to
 * the sequence.
 */
#include "viewkit/UIPanelSimpleMoving.h"

#include "viewkit/TransitionTweens.h"
#include "viewkit/UIPanelView.h"

namespace Corvane::FrameworkUI {

namespace TT = TransitionTweens;

void UIPanelSimpleMoving::Initialize(UIBaseView& view, Callback endShowingCallback, Callback endHidingCallback) {
    // The panel's content is its own rectangle; the panel sets it after its base step, so it is
    // read from the view's object here.
    if (auto* panel = dynamic_cast<UIPanelView*>(&view)) _content = panel->GetComponent<Engine::UI::RectTransform>();
    // The base step comes last, so `_content` is already set for whatever it triggers. The
    // callbacks are moved from here and must not be used afterwards.
    UIViewTransition::Initialize(view, std::move(endShowingCallback), std::move(endHidingCallback));
}

void UIPanelSimpleMoving::InitialShowState() { TT::SetPosition(Content(), hidenAnchoredPosition); }
// The same position Show's tween ends on, so jumping here and playing to the end give the same
// place.
void UIPanelSimpleMoving::EndShowState() { TT::SetPosition(Content(), shownAnchoredPosition); }
void UIPanelSimpleMoving::InitialHideState() { TT::SetPosition(Content(), shownAnchoredPosition); }
void UIPanelSimpleMoving::EndHideState() { TT::SetPosition(Content(), hidenAnchoredPosition); }

void UIPanelSimpleMoving::Show() {
    PlayShowing([this](Tweens::Sequence& sequence) {
        // Only the end position is passed, so the slide starts from where the content is;
        // InitialShowState puts it at the hidden position. The settings are read when the builder
        // runs.
        TT::Insert(sequence, 0.0f, TT::AnchoredPosition(Content(), shownAnchoredPosition, duration, showPanelEase));
    });
}

void UIPanelSimpleMoving::Hide() {
    PlayHiding([this](Tweens::Sequence& sequence) {
        // Uses the same `duration` as showing, but its own ease.
        TT::Insert(sequence, 0.0f, TT::AnchoredPosition(Content(), hidenAnchoredPosition, duration, hidePanelEase));
    });
}

} // namespace Corvane::FrameworkUI
