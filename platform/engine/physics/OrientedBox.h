#pragma once
#include "engine/Math.h"

#include <glm/mat3x3.hpp>

namespace Engine {

// A box in world space: centre, unit axes (the columns of Axes) and half extents along them.
struct OrientedBox {
    Vector3 Center{0.0f};
    glm::mat3 Axes{1.0f};
    Vector3 HalfExtents{0.5f};

    static OrientedBox FromPose(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents) {
        return {center, glm::mat3_cast(rotation), halfExtents};
    }

    // Separating-axis test over the 15 candidate axes; boxes that only touch overlap.
    bool Overlaps(const OrientedBox& other) const;
    // The point of the box (surface or inside) nearest to `point`.
    Vector3 ClosestPoint(const Vector3& point) const;
    // The world-aligned bounds.
    void Bounds(Vector3& min, Vector3& max) const;
};

} // namespace Engine
