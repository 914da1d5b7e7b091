/*
 * Animates a popup through two canvas groups, one for the background and one for the content.
 * Initialize finds the groups, and the four state methods set scale and alphas at once through
 * SetState. Show and Hide instead hand PlayShowing and PlayHiding a function that adds tweens
 * towards the same serialized scales and background alphas.
 */
#include "viewkit/CorvaneSDK/UIPopupSimpleScaling.h"

#include "engine/GameObject.h"
#include "viewkit/TransitionTweens.h"
#include "viewkit/UIPopupView.h"

namespace CorvaneSDK::FrameworkUI {

namespace TT = Corvane::FrameworkUI::TransitionTweens;
using Corvane::FrameworkUI::UIPopupView;

void UIPopupSimpleScaling::Initialize(Corvane::FrameworkUI::UIBaseView& view, Callback endShowingCallback, Callback endHidingCallback) {
    // For a view that is no popup, both groups keep the values they had.
    if (auto* popup = dynamic_cast<UIPopupView*>(&view)) {
        if (auto* background = popup->Background()) cgBackground = TT::GroupOf(background->GetGameObject());
        if (auto* content = popup->Content()) cgContent = TT::GroupOf(content->GetGameObject());
    }
    UIViewTransition::Initialize(view, std::move(endShowingCallback), std::move(endHidingCallback));
}

// The content is scaled through its group's object, so without a group there is no transform and
// null is returned.
Engine::Transform* UIPopupSimpleScaling::ContentTransform() const {
    auto* group = cgContent.Get();
    return group ? &group->GetTransform() : nullptr;
}

void UIPopupSimpleScaling::SetState(const Engine::Vector3& scale, float contentAlpha, float backgroundAlpha) {
    TT::SetScale(ContentTransform(), scale);
    TT::SetAlpha(cgContent.Get(), contentAlpha);
    TT::SetAlpha(cgBackground.Get(), backgroundAlpha);
}

void UIPopupSimpleScaling::InitialShowState() { SetState(hiddenScale, 0.0f, initialBackgroundAlpha); }
void UIPopupSimpleScaling::EndShowState() { SetState(shownScale, 1.0f, endBackgroundAlpha); }
void UIPopupSimpleScaling::InitialHideState() { SetState(shownScale, 0.0f, endBackgroundAlpha); }
void UIPopupSimpleScaling::EndHideState() { SetState(hiddenScale, 1.0f, initialBackgroundAlpha); }

void UIPopupSimpleScaling::Show() {
    PlayShowing([this](Tweens::Sequence& sequence) {
        // The fade lasts a fixed 0.2, while the scaling runs for `duration`.
        TT::Insert(sequence, 0.0f, TT::Alpha(cgContent.Get(), 1.0f, 0.2f, Tweens::Ease::Linear));
        TT::Insert(sequence, 0.0f, TT::Scale(ContentTransform(), shownScale, duration, showPopupEase));
        TT::Insert(sequence, 0.0f, TT::Alpha(cgBackground.Get(), endBackgroundAlpha, duration));
    });
}

void UIPopupSimpleScaling::Hide() {
    PlayHiding([this](Tweens::Sequence& sequence) {
        // Starts at 0.3 and ends at 0.5, so the content shrinks visibly first.
        TT::Insert(sequence, 0.3f, TT::Alpha(cgContent.Get(), 0.0f, 0.2f, Tweens::Ease::Linear));
        TT::Insert(sequence, 0.0f, TT::Scale(ContentTransform(), hiddenScale, duration, hidePopupEase));
        TT::Insert(sequence, 0.0f, TT::Alpha(cgBackground.Get(), initialBackgroundAlpha, duration));
    });
}

} // namespace CorvaneSDK::FrameworkUI
