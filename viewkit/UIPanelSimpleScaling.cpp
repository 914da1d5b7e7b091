/*
 * Scales a panel while fading it through a canvas group on the same object. Initialize collects
 * the panel and the group, and ContentTransform() gives the transform to scale. The state methods
 * set the scale alone; the alpha is changed only by the tweens that Show and Hide add beside the
 * scaling.
 */
#include "viewkit/UIPanelSimpleScaling.h"

#include "engine/GameObject.h"
#include "viewkit/TransitionTweens.h"
#include "viewkit/UIPanelView.h"

namespace Corvane::FrameworkUI {

namespace TT = TransitionTweens;

void UIPanelSimpleScaling::Initialize(UIBaseView& view, Callback endShowingCallback, Callback endHidingCallback) {
    // Null when the view is not a panel, and ContentTransform() then returns null. The canvas
    // group below is taken from any kind of view.
    panelView = dynamic_cast<UIPanelView*>(&view);
    cgContent = TT::GroupOf(view.GetGameObject());
    // Runs after both references are set, so the base step can already rely on them.
    UIViewTransition::Initialize(view, std::move(endShowingCallback), std::move(endHidingCallback));
}

Engine::Transform* UIPanelSimpleScaling::ContentTransform() const {
    // The panel's content is its own rectangle, so its own transform scales.
    UIPanelView* panel = panelView.Get();
    // Looked up on each call through the reference instead of keeping a raw transform pointer.
    return panel ? &panel->GetTransform() : nullptr;
}

void UIPanelSimpleScaling::InitialShowState() { TT::SetScale(ContentTransform(), hiddenScale); }
void UIPanelSimpleScaling::EndShowState() { TT::SetScale(ContentTransform(), shownScale); }
void UIPanelSimpleScaling::InitialHideState() { TT::SetScale(ContentTransform(), shownScale); }
void UIPanelSimpleScaling::EndHideState() { TT::SetScale(ContentTransform(), hiddenScale); }

void UIPanelSimpleScaling::Show() {
    PlayShowing([this](Tweens::Sequence& sequence) {
        // Starts together with the scaling and lasts as long. It is linear whatever `showEase` is,
        // so the alpha does not follow an overshooting curve.
        TT::Insert(sequence, 0.0f, TT::Alpha(cgContent.Get(), 1.0f, duration, Tweens::Ease::Linear));
        // With the default OutBack ease the scale grows from 0.3 to slightly over 1 before it
        // settles at 1.
        TT::Insert(sequence, 0.0f, TT::Scale(ContentTransform(), shownScale, duration, showEase));
    });
}

void UIPanelSimpleScaling::Hide() {
    PlayHiding([this](Tweens::Sequence& sequence) {
        TT::Insert(sequence, 0.0f, TT::Alpha(cgContent.Get(), 0.0f, duration, Tweens::Ease::Linear));
        // OutBack overshoots in this direction too: from 1 the scale dips a little below 0.3 and
        // then comes back to it.
        TT::Insert(sequence, 0.0f, TT::Scale(ContentTransform(), hiddenScale, duration, hideEase));
    });
}

} // namespace Corvane::FrameworkUI
