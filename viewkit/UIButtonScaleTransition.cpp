/*
 * Scales an element on press and back on release. Both targets derive from the scale recorded in
 * Initialize, so quick repeated presses do not add up.
 */
#include "viewkit/UIButtonScaleTransition.h"

#include "engine/GameObject.h"
#include "tween/Shortcuts.h"

namespace Corvane::FrameworkUI {

void UIButtonScaleTransition::Initialize(UIButton& button) {
    if (!scaleRectTr) scaleRectTr = GetComponent<Engine::UI::RectTransform>();
    if (auto* rect = scaleRectTr.Get()) scaleDefault = rect->GetTransform().LocalScale();
    UIButtonTransition::Initialize(button);
}

// The offset is added, not multiplied: at -0.06 a default scale of 1 goes to 0.94, and one of 2 to
// 1.94.
void UIButtonScaleTransition::OnPointerDown(Engine::UI::PointerEventData&) { ScaleTo(scaleDefault + scaleOffset); }

void UIButtonScaleTransition::OnPointerUp(Engine::UI::PointerEventData&) { ScaleTo(scaleDefault); }

void UIButtonScaleTransition::ScaleTo(const Engine::Vector3& scale) {
    auto* rect = scaleRectTr.Get();
    if (!rect) return;
    // A release during the press tween takes over from where the press got to.
    if (_tween) _tween->Kill();
    _tween = Tweens::DOScale(rect->GetTransform(), scale, scaleDuration);
}

} // namespace Corvane::FrameworkUI
