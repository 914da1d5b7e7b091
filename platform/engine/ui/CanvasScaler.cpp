#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

float CanvasScaler::FactorFor(const Vector2& screenSize) const {
    if (_scaleMode == ScaleMode::ConstantPixelSize) return _scaleFactor;
    if (_referenceResolution.x <= 0.0f || _referenceResolution.y <= 0.0f || screenSize.x <= 0.0f || screenSize.y <= 0.0f)
        return 1.0f;
    if (_screenMatchMode == ScreenMatchMode::Expand)
        return std::min(screenSize.x / _referenceResolution.x, screenSize.y / _referenceResolution.y);
    // Blending the two ratios in log space keeps a 2x wider screen and a 2x narrower one symmetric.
    const float match = std::clamp(_matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(screenSize.x / _referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / _referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

} // namespace Engine::UI
