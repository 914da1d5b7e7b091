/*
 * Supplies the scale part of UILoopingTween, whose enable and disable steps call these three
 * methods.
 */
#include "viewkit/UIScaleTween.h"

#include "engine/Transform.h"
#include "tween/Shortcuts.h"

namespace Corvane::FrameworkUI {

void UIScaleTween::RecordDefault() { _defaultScale = GetTransform().LocalScale(); }

void UIScaleTween::ApplyDefault() { GetTransform().SetLocalScale(_defaultScale); }

// `_scaleTo` is an absolute scale, not a factor. With the defaults, an element recorded at 1 goes
// to 1.1 in 0.5 s and back in another 0.5 s, while one recorded at 2 would shrink to 1.1 instead.
Tweens::TweenPtr UIScaleTween::CreateTween() { return Tweens::DOScale(GetTransform(), _scaleTo, _duration); }

} // namespace Corvane::FrameworkUI
