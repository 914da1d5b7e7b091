/*
 * Converts an 8-bit sRGB colour to CIELAB through linear light and XYZ.
 */
#include "engine/voxel/LabColor.h"

#include <cmath>

namespace Engine {

namespace {

float Linear(uint8_t channel) {
    const float c = channel / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// Near black a straight line replaces the cube root, which is infinitely steep at zero; the two
// meet at kEpsilon, both giving 6/29.
float LabCurve(float t) {
    constexpr float kEpsilon = 216.0f / 24389.0f, kKappa = 24389.0f / 27.0f;
    return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0f) / 116.0f;
}

} // namespace

LabColor LabColor::FromSrgb(const Color32& color) {
    const float r = Linear(color.r), g = Linear(color.g), b = Linear(color.b);
    // Linear sRGB to XYZ, divided by the D65 white point.
    const float x = (0.4124564f * r + 0.3575761f * g + 0.1804375f * b) / 0.95047f;
    const float y = 0.2126729f * r + 0.7151522f * g + 0.0721750f * b;
    const float z = (0.0193339f * r + 0.1191920f * g + 0.9503041f * b) / 1.08883f;
    const float fx = LabCurve(x), fy = LabCurve(y), fz = LabCurve(z);
    // Greys have equal fx, fy and fz, so A and B come out near 0; white gives L = 116 - 16 = 100.
    return {116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz)};
}

} // namespace Engine
