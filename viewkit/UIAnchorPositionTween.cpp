/*
 * Supplies the looping tween with its anchored-position steps: recording the resting position,
 * restoring it, and building the tween towards the target.
 */
#include "viewkit/UIAnchorPositionTween.h"

namespace Corvane::FrameworkUI {

void UIAnchorPositionTween::RecordDefault() {
    if (auto* rect = _rectTransform.Get()) _defaultAnchorPosition = Engine::Vector3(rect->AnchoredPosition(), 0.0f);
}

void UIAnchorPositionTween::ApplyDefault() {
    if (auto* rect = _rectTransform.Get()) rect->SetAnchoredPosition(Engine::Vector2(_defaultAnchorPosition));
}

Tweens::TweenPtr UIAnchorPositionTween::CreateTween() {
    Engine::UI::RectTransform* rect = _rectTransform.Get();
    if (!rect) return nullptr;
    // The lambdas hold a raw pointer, so the tween is targeted at the rectangle to die with it.
    return Tweens::Tween::To([rect] { return rect->AnchoredPosition(); }, [rect](Engine::Vector2 p) { rect->SetAnchoredPosition(p); },
                             Engine::Vector2(_anchorPositionTo), _duration)
        ->SetTarget(Engine::Ref<Engine::Object>(rect));
}

} // namespace Corvane::FrameworkUI
