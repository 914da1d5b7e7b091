/*
 * Builds transform tweens by wrapping one property in a getter and a setter lambda and passing
 * both to Tween::To. That call returns a tween that has already been registered, and SetTarget
 * then ties it to the transform. Rotations travel either as quaternions or as plain Euler vectors,
 * depending on the mode.
 */
#include "tween/Shortcuts.h"

#include "engine/Transform.h"

namespace Tweens {
namespace {
// The tweens capture the transform by pointer; the target check kills them before it can dangle.
Engine::Ref<Engine::Object> TargetOf(Engine::Transform& transform) { return Engine::Ref<Engine::Object>(&transform); }
} // namespace

TweenPtr DOMove(Engine::Transform& transform, const Engine::Vector3& endValue, float duration) {
    Engine::Transform* t = &transform;
    return Tween::To([t] { return t->Position(); }, [t](Engine::Vector3 v) { t->SetPosition(v); }, endValue, duration)
        ->SetTarget(TargetOf(transform));
}

TweenPtr DOLocalMove(Engine::Transform& transform, const Engine::Vector3& endValue, float duration) {
    Engine::Transform* t = &transform;
    return Tween::To([t] { return t->LocalPosition(); }, [t](Engine::Vector3 v) { t->SetLocalPosition(v); }, endValue,
                     duration)
        ->SetTarget(TargetOf(transform));
}

TweenPtr DOScale(Engine::Transform& transform, const Engine::Vector3& endValue, float duration) {
    Engine::Transform* t = &transform;
    return Tween::To([t] { return t->LocalScale(); }, [t](Engine::Vector3 v) { t->SetLocalScale(v); }, endValue,
                     duration)
        ->SetTarget(TargetOf(transform));
}

TweenPtr DOScale(Engine::Transform& transform, float endValue, float duration) {
    // The explicit Vector3 selects the vector overload; a bare float would call this function
    // again.
    return DOScale(transform, Engine::Vector3(endValue), duration);
}

TweenPtr DORotate(Engine::Transform& transform, const Engine::Quaternion& endValue, float duration) {
    Engine::Transform* t = &transform;
    return Tween::To([t] { return t->Rotation(); }, [t](Engine::Quaternion q) { t->SetRotation(q); }, endValue,
                     duration)
        ->SetTarget(TargetOf(transform));
}

TweenPtr DORotate(Engine::Transform& transform, const Engine::Vector3& endDegrees, float duration, RotateMode mode) {
    // Fast reduces the angles to one orientation before tweening, so the number of full turns in
    // them is lost.
    if (mode == RotateMode::Fast) return DORotate(transform, Engine::Math::Euler(endDegrees), duration);
    Engine::Transform* t = &transform;
    // Blending the angles as a vector keeps full turns: from z = 0 to z = -360, a linear ease is
    // at -180 halfway.
    return Tween::To([t] { return t->EulerAngles(); }, [t](Engine::Vector3 v) { t->SetEulerAngles(v); }, endDegrees,
                     duration)
        ->SetTarget(TargetOf(transform));
}

TweenPtr DOLocalRotate(Engine::Transform& transform, const Engine::Quaternion& endValue, float duration) {
    Engine::Transform* t = &transform;
    return Tween::To([t] { return t->LocalRotation(); }, [t](Engine::Quaternion q) { t->SetLocalRotation(q); },
                     endValue, duration)
        ->SetTarget(TargetOf(transform));
}

TweenPtr DOLocalRotate(Engine::Transform& transform, const Engine::Vector3& endDegrees, float duration,
                       RotateMode mode) {
    if (mode == RotateMode::Fast) return DOLocalRotate(transform, Engine::Math::Euler(endDegrees), duration);
    Engine::Transform* t = &transform;
    // Getter and setter must use the same space, or the rotation would jump under a rotated
    // parent.
    return Tween::To([t] { return t->LocalEulerAngles(); }, [t](Engine::Vector3 v) { t->SetLocalEulerAngles(v); },
                     endDegrees, duration)
        ->SetTarget(TargetOf(transform));
}

// No target is set here, so the caller must add one or kill the tween before anything the
// callbacks point to goes away. An empty getter or setter makes Tween::To throw.
TweenPtr DOFloat(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration) {
    return Tween::To(std::move(getter), std::move(setter), endValue, duration);
}

} // namespace Tweens
