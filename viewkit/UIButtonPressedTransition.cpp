/*
 * Moves an element down on press and back on release, both measured from the position recorded in
 * Initialize, so repeated presses do not drift.
 */
#include "viewkit/UIButtonPressedTransition.h"

#include "engine/GameObject.h"

namespace Corvane::FrameworkUI {

void UIButtonPressedTransition::Initialize(UIButton& button) {
    if (!forward) forward = GetComponent<Engine::UI::RectTransform>();
    if (auto* rect = forward.Get()) anchoredPositionDefault = rect->AnchoredPosition();
    UIButtonTransition::Initialize(button);
}

// With a default of (5, 20) and an offset of (0, 10) the target is (5, 10).
void UIButtonPressedTransition::OnPointerDown(Engine::UI::PointerEventData&) { MoveTo(anchoredPositionDefault - offset); }

void UIButtonPressedTransition::OnPointerUp(Engine::UI::PointerEventData&) { MoveTo(anchoredPositionDefault); }

void UIButtonPressedTransition::MoveTo(const Engine::Vector2& position) {
    auto* rect = forward.Get();
    if (!rect) return;
    // Two running tweens would both write the position; the new one starts from where the old one
    // stopped.
    if (_tween) _tween->Kill();
    // Not snapped to whole units: the element glides.
    Engine::UI::RectTransform* r = rect;
    _tween = Tweens::Tween::To([r] { return r->AnchoredPosition(); }, [r](Engine::Vector2 p) { r->SetAnchoredPosition(p); }, position,
                               duration)
                 ->SetTarget(Engine::Ref<Engine::Object>(rect));
}

} // namespace Corvane::FrameworkUI
