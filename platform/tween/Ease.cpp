#include "tween/Ease.h"

#include <cmath>
#include <numbers>

namespace Tweens {

float Evaluate(Ease ease, float t) {
    constexpr float kHalfPi = std::numbers::pi_v<float> * 0.5f;
    // Exact ends: cos(pi/2) in floats is not 0, and a finished tween must land on its end value.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::OutQuad: return t * (2.0f - t);
    case Ease::OutBack: {
        constexpr float kOvershoot = 1.70158f;
        const float u = t - 1.0f;
        return 1.0f + (kOvershoot + 1.0f) * u * u * u + kOvershoot * u * u;
    }
    }
    return t;
}

} // namespace Tweens
