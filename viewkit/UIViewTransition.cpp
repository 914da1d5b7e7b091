/*
 * Runs the show and hide sequences and sees that starting one stops the other. PlayShowing and
 * PlayHiding mirror each other: kill the opposite sequence, return if their own is active, then
 * build, store and play a new one. The callbacks given to Initialize are called when a sequence
 * completes, or at once by the base Show and Hide.
 */
#include "viewkit/UIViewTransition.h"

#include "viewkit/UIBaseView.h"

namespace Corvane::FrameworkUI {

void UIViewTransition::Initialize(UIBaseView& view, Callback endShowingCallback, Callback endHidingCallback) {
    this->view = &view;
    this->endShowingCallback = std::move(endShowingCallback);
    this->endHidingCallback = std::move(endHidingCallback);
}

void UIViewTransition::Show() {
    if (endShowingCallback) endShowingCallback();
}

void UIViewTransition::Hide() {
    if (endHidingCallback) endHidingCallback();
}

void UIViewTransition::KillShowingAnim() {
    // A killed show does not complete, so its end callback is not called.
    if (IsActiveShowingAnim()) animShowingInstance->Kill(false);
}

void UIViewTransition::KillHidingAnim() {
    if (IsActiveHidingAnim()) animHidingInstance->Kill(false);
}

void UIViewTransition::PlayShowing(const std::function<void(Tweens::Sequence&)>& build) {
    KillHidingAnim();
    if (IsActiveShowingAnim()) return;
    // Must come before the sequence plays, so that the tweens start from the hidden values. A show
    // that interrupts a half-finished hide therefore jumps to the hidden state first.
    InitialShowState();
    Tweens::SequencePtr sequence = Tweens::Sequence::Create();
    build(*sequence);
    // The callback is read when the sequence completes: an Initialize meanwhile is honoured.
    Engine::Ref<UIViewTransition> self(this);
    sequence->OnComplete([self] {
        if (UIViewTransition* transition = self.Get())
            if (transition->endShowingCallback) transition->endShowingCallback();
    });
    sequence->SetTarget(Engine::Ref<Engine::Object>(this));
    animShowingInstance = sequence;
    sequence->Play();
}

void UIViewTransition::PlayHiding(const std::function<void(Tweens::Sequence&)>& build) {
    KillShowingAnim();
    if (IsActiveHidingAnim()) return;
    Tweens::SequencePtr sequence = Tweens::Sequence::Create();
    build(*sequence);
    Engine::Ref<UIViewTransition> self(this);
    // Captures the reference and not this, because the sequence may complete after the transition
    // is gone; Get then gives null and nothing is called.
    sequence->OnComplete([self] {
        if (UIViewTransition* transition = self.Get())
            if (transition->endHidingCallback) transition->endHidingCallback();
    });
    sequence->SetTarget(Engine::Ref<Engine::Object>(this));
    // Stored before Play, so that IsActiveHidingAnim already looks at this sequence once it runs.
    animHidingInstance = sequence;
    sequence->Play();
}

} // namespace Corvane::FrameworkUI
