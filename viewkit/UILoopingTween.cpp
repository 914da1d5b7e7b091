/*
 * Runs an endless tween for as long as the element is enabled, leaving the choice of property to
 * the derived class. Awake takes the starting value once, and each enable and disable goes back to
 * that value, so repeated toggling cannot drift.
 */
#include "viewkit/UILoopingTween.h"

#include "engine/GameObject.h"

namespace Corvane::FrameworkUI {

void UILoopingTween::Awake() {
    // Looked up before RecordDefault, so an override that records from the rectangle already has
    // it.
    _rectTransform = GetComponent<Engine::UI::RectTransform>();
    RecordDefault();
}

void UILoopingTween::OnEnable() {
    // Comes before CreateTween because a tween given only a target, such as UIScaleTween's, starts
    // from the current value.
    ApplyDefault();
    _tweenInstance = CreateTween();
    // A loop count of -1 never finishes, so OnDisable has to kill the tween. CreateTween may
    // return null, and the element then rests at its default.
    if (_tweenInstance) _tweenInstance->SetEase(_ease)->SetLoops(-1, _loopType)->Play();
}

void UILoopingTween::OnDisable() {
    if (_tweenInstance) _tweenInstance->Kill(false);
    _tweenInstance.reset();
    // Put back after the kill, so no further tween step can overwrite the default.
    ApplyDefault();
}

} // namespace Corvane::FrameworkUI
