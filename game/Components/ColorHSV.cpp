/*
 * Converts colours between RGB and HSV using 60-degree hue sectors, carrying alpha across in both
 * directions.
 */
#include "game/Components/ColorHSV.h"

#include <algorithm>
#include <cmath>

namespace Corvane::Tessaroid::Components {

Engine::Color ColorHSV::HSVtoRGB(const ColorHSV& hsv) {
    const float v = hsv.v, s = hsv.s;
    // Returning before the hue is read keeps the undefined hue of a grey away from the integer
    // cast below.
    if (s == 0.0f) return Engine::Color(v, v, v, hsv.a);
    const float sector = hsv.h / 60.0f;
    const int i = static_cast<int>(std::floor(sector));
    // Hue 90 with s and v at 1 gives sector 1.5, so i is 1, f is 0.5 and the result is (0.5, 1,
    // 0).
    const float f = sector - static_cast<float>(i);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (i) {
    case 0: return Engine::Color(v, t, p, hsv.a);
    case 1: return Engine::Color(q, v, p, hsv.a);
    case 2: return Engine::Color(p, v, t, hsv.a);
    case 3: return Engine::Color(p, q, v, hsv.a);
    case 4: return Engine::Color(t, p, v, hsv.a);
    default: return Engine::Color(v, p, q, hsv.a);
    }
}

ColorHSV ColorHSV::RGBtoHSV(const Engine::Color& color) {
    const float max = std::max({color.r, color.g, color.b});
    const float min = std::min({color.r, color.g, color.b});
    const float d = max - min;
    ColorHSV hsv;
    hsv.v = max;
    hsv.a = color.a;
    if (max == 0.0f) {
        hsv.h = -1.0f;
        hsv.s = 0.0f;
        return hsv;
    }
    hsv.s = d / max;
    if (color.r == max) hsv.h = 60.0f * ((color.g - color.b) / d);
    else if (color.g == max) hsv.h = 60.0f * (2.0f + (color.b - color.r) / d);
    else hsv.h = 60.0f * (4.0f + (color.r - color.g) / d);
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -30, which wraps to 330.
    if (hsv.h < 0.0f) hsv.h += 360.0f;
    return hsv;
}

} // namespace Corvane::Tessaroid::Components
