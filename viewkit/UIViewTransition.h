#pragma once
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SerializedField.h"
#include "tween/Sequence.h"
#include "viewkit/TweenEnums.h"

#include <functional>
#include <tuple>

namespace Corvane::FrameworkUI {

class UIBaseView;

// How a view shows and hides, on the view's own object. The base shows and hides at once (it calls
// the end callbacks straight away); the subclasses play tween sequences.
//
// The protocol of the subclasses: Show kills a running hide; a show that is already running goes on
// and is never restarted; otherwise the initial show state is set and a new sequence, its tweens
// inserted at time 0 unless stated, is played and calls the end-of-showing callback when it
// completes. Hide kills a running show and, unless a hide already runs, plays the hiding sequence
// from wherever the properties are (the initial hide state is not applied).
class UIViewTransition : public Engine::Behaviour {
public:
    using Callback = std::function<void()>;

    virtual void Initialize(UIBaseView& view, Callback endShowingCallback, Callback endHidingCallback);
    virtual void InitialShowState() {}
    virtual void EndShowState() {}
    virtual void InitialHideState() {}
    virtual void EndHideState() {}
    virtual void Show();
    virtual void Hide();

    // Kill the running sequence without completing it, when there is one.
    void KillShowingAnim();
    void KillHidingAnim();
    bool IsActiveShowingAnim() const { return animShowingInstance && animShowingInstance->IsActive(); }
    bool IsActiveHidingAnim() const { return animHidingInstance && animHidingInstance->IsActive(); }

    UIBaseView* View() const { return view.Get(); }
    float Duration() const { return duration; }
    const Tweens::SequencePtr& ShowingSequence() const { return animShowingInstance; }
    const Tweens::SequencePtr& HidingSequence() const { return animHidingInstance; }

    static constexpr auto SerializedFields() { return std::tuple{Engine::MakeField("duration", &UIViewTransition::duration)}; }

protected:
    UIViewTransition() = default;

    // The protocol above; `build` inserts the sequence's tweens.
    void PlayShowing(const std::function<void(Tweens::Sequence&)>& build);
    void PlayHiding(const std::function<void(Tweens::Sequence&)>& build);

    Engine::Ref<UIBaseView> view;
    Tweens::SequencePtr animShowingInstance;
    Tweens::SequencePtr animHidingInstance;
    Callback endShowingCallback;
    Callback endHidingCallback;
    float duration = 0.6f;
};

} // namespace Corvane::FrameworkUI
