#pragma once
#include "engine/Math.h"
#include "tween/Tween.h"

#include <cstdint>
#include <functional>

namespace Engine {
class Transform;
}

namespace Tweens {

// How a rotation tween given in Euler angles travels.
enum class RotateMode : uint8_t {
    Fast,          // the shortest arc to the end orientation (a turn of 360 degrees is no turn)
    FastBeyond360, // blends the Euler angles themselves, so (0, 0, -360) turns once around z
};

// Tweens of a transform. The transform is the tween's target: destroying it kills the tween.
TweenPtr DOMove(Engine::Transform& transform, const Engine::Vector3& endValue, float duration);
TweenPtr DOLocalMove(Engine::Transform& transform, const Engine::Vector3& endValue, float duration);
// Local scale.
TweenPtr DOScale(Engine::Transform& transform, const Engine::Vector3& endValue, float duration);
TweenPtr DOScale(Engine::Transform& transform, float endValue, float duration);
// World rotation.
TweenPtr DORotate(Engine::Transform& transform, const Engine::Quaternion& endValue, float duration);
TweenPtr DORotate(Engine::Transform& transform, const Engine::Vector3& endDegrees, float duration,
                  RotateMode mode = RotateMode::Fast);
TweenPtr DOLocalRotate(Engine::Transform& transform, const Engine::Quaternion& endValue, float duration);
TweenPtr DOLocalRotate(Engine::Transform& transform, const Engine::Vector3& endDegrees, float duration,
                       RotateMode mode = RotateMode::Fast);

// Any float reached through a getter and a setter (alpha, fill amount, a material value).
TweenPtr DOFloat(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);

} // namespace Tweens
