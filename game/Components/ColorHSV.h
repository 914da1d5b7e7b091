#pragma once
#include "engine/Math.h"

namespace Corvane::Tessaroid::Components {

// A colour as hue (degrees), saturation and value (0 to 1), with alpha passed through unchanged.
// Converts to and from the engine's RGBA colour implicitly.
struct ColorHSV {
    float h = 0.0f;
    float s = 0.0f;
    float v = 0.0f;
    float a = 1.0f;

    constexpr ColorHSV() = default;
    constexpr ColorHSV(float hue, float saturation, float value, float alpha) : h(hue), s(saturation), v(value), a(alpha) {}
    constexpr ColorHSV(float hue, float saturation, float value) : ColorHSV(hue, saturation, value, 1.0f) {}
    ColorHSV(const Engine::Color& color) : ColorHSV(RGBtoHSV(color)) {}

    operator Engine::Color() const { return HSVtoRGB(*this); }

    // Sectors of 60 degrees; a hue of 360 degrees and up (or below 0) takes the last sector's row.
    static Engine::Color HSVtoRGB(const ColorHSV& hsv);
    // Black gives hue -1; a grey gives saturation 0 and a hue of 0 / 0.
    static ColorHSV RGBtoHSV(const Engine::Color& color);
};

} // namespace Corvane::Tessaroid::Components
