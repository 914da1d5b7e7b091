/*
 * Tests two rotated boxes for overlap, finds a box's nearest point to a given one, and computes
 * its world-aligned bounds. Each works by projecting onto the box axes with plain dot products or
 * sums and never normalises, so Axes must hold unit, mutually perpendicular columns.
 */
#include "engine/physics/OrientedBox.h"

#include <cmath>

namespace Engine {

bool OrientedBox::Overlaps(const OrientedBox& other) const {
    // Ericson, Real-Time Collision Detection 4.4.1, in the frame of this box.
    const Vector3& a = HalfExtents;
    const Vector3& b = other.HalfExtents;
    // Near-parallel edges make the cross-product axes degenerate; the epsilon keeps them from
    // reporting a false separation.
    constexpr float kEpsilon = 1e-6f;
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(Axes[i], other.Axes[j]);
            absR[i][j] = std::fabs(r[i][j]) + kEpsilon;
        }
    const Vector3 offset = other.Center - Center;
    // From here on everything is in this box's coordinates: t is the other centre, and column j of
    // r is the other box's axis j.
    const float t[3] = {glm::dot(offset, Axes[0]), glm::dot(offset, Axes[1]), glm::dot(offset, Axes[2])};

    for (int i = 0; i < 3; ++i) {
        const float rb = b[0] * absR[i][0] + b[1] * absR[i][1] + b[2] * absR[i][2];
        if (std::fabs(t[i]) > a[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = a[0] * absR[0][j] + a[1] * absR[1][j] + a[2] * absR[2][j];
        if (std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + b[j]) return false;
    }
    // Axis i of this box crossed with axis j of the other is perpendicular to both, so a[i] and
    // b[j] add nothing to the radii.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = a[i1] * absR[i2][j] + a[i2] * absR[i1][j];
            const float rb = b[j1] * absR[i][j2] + b[j2] * absR[i][j1];
            if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

Vector3 OrientedBox::ClosestPoint(const Vector3& point) const {
    const Vector3 offset = point - Center;
    Vector3 result = Center;
    for (int i = 0; i < 3; ++i) {
        // With a half extent of 0.5, an offset of 2 becomes 0.5, while 0.3 stays; a point inside
        // the box therefore comes back as itself.
        const float distance = glm::clamp(glm::dot(offset, Axes[i]), -HalfExtents[i], HalfExtents[i]);
        result += distance * Axes[i];
    }
    return result;
}

void OrientedBox::Bounds(Vector3& min, Vector3& max) const {
    const Vector3 reach = glm::abs(Axes[0]) * HalfExtents.x + glm::abs(Axes[1]) * HalfExtents.y + glm::abs(Axes[2]) * HalfExtents.z;
    min = Center - reach;
    max = Center + reach;
}

} // namespace Engine
