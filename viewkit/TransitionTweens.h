#pragma once
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "tween/Ease.h"
#include "tween/Sequence.h"
#include "tween/Shortcuts.h"
#include "tween/Tween.h"

// The few tweens the view transitions insert into their sequences, each targeted at what it moves
// so it dies with it. A null element gives no tween (a part the editor left out).
namespace Corvane::FrameworkUI::TransitionTweens {

inline Tweens::TweenPtr Alpha(Engine::UI::CanvasGroup* group, float to, float duration, Tweens::Ease ease = Tweens::Ease::OutQuad) {
    if (!group) return nullptr;
    return Tweens::Tween::To([group] { return group->Alpha(); }, [group](float alpha) { group->SetAlpha(alpha); }, to, duration)
        ->SetEase(ease)
        ->SetTarget(Engine::Ref<Engine::Object>(group));
}

inline Tweens::TweenPtr AnchoredPosition(Engine::UI::RectTransform* rect, const Engine::Vector2& to, float duration, Tweens::Ease ease) {
    if (!rect) return nullptr;
    return Tweens::Tween::To([rect] { return rect->AnchoredPosition(); }, [rect](Engine::Vector2 p) { rect->SetAnchoredPosition(p); }, to,
                             duration)
        ->SetEase(ease)
        ->SetTarget(Engine::Ref<Engine::Object>(rect));
}

inline Tweens::TweenPtr Scale(Engine::Transform* transform, const Engine::Vector3& to, float duration, Tweens::Ease ease) {
    if (!transform) return nullptr;
    return Tweens::DOScale(*transform, to, duration)->SetEase(ease);
}

// Inserts `tween` at `at` seconds when there is one.
inline void Insert(Tweens::Sequence& sequence, float at, const Tweens::TweenPtr& tween) {
    if (tween) sequence.Insert(at, tween);
}

inline void SetAlpha(Engine::UI::CanvasGroup* group, float alpha) {
    if (group) group->SetAlpha(alpha);
}
inline void SetScale(Engine::Transform* transform, const Engine::Vector3& scale) {
    if (transform) transform->SetLocalScale(scale);
}
inline void SetPosition(Engine::UI::RectTransform* rect, const Engine::Vector2& position) {
    if (rect) rect->SetAnchoredPosition(position);
}

// The canvas group on `object`, added when it has none.
inline Engine::UI::CanvasGroup* GroupOf(Engine::GameObject& object) {
    auto* group = object.GetComponent<Engine::UI::CanvasGroup>();
    return group ? group : object.AddComponent<Engine::UI::CanvasGroup>();
}

} // namespace Corvane::FrameworkUI::TransitionTweens
