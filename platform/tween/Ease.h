#pragma once
#include <cstdint>

namespace Tweens {

// The shape of a tween's progress over time. OutQuad is what a tween gets unless told otherwise.
enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    OutQuad,
    OutBack, // overshoots the end value by about 10 % before settling (overshoot 1.70158)
};

// Eased progress for linear progress `t` in [0, 1]: 0 at 0 and 1 at 1 for every ease; OutBack leaves
// [0, 1] on the way, so callers must not clamp what it returns.
float Evaluate(Ease ease, float t);

} // namespace Tweens
