#pragma once
#include "engine/Math.h"

namespace Engine {

// A colour in CIELAB (D65 white), where straight distance approximates how different two colours look.
struct LabColor {
    float L = 0.0f, A = 0.0f, B = 0.0f;

    static LabColor FromSrgb(const Color32& color);
    // The squared CIE76 difference.
    float DistanceSquared(const LabColor& other) const {
        const float dl = L - other.L, da = A - other.A, db = B - other.B;
        return dl * dl + da * da + db * db;
    }
};

} // namespace Engine
