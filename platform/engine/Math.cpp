/*
 * Builds and reads rotations in the engine's axis convention, and blends, clamps and wraps scalars
 * and colours. Euler and ToEuler are a pair: changing the axis order in one breaks the other. The
 * interpolating functions pass t through Clamp01, so they do not extrapolate.
 */
#include "engine/Math.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Color Color::Lerp(const Color& from, const Color& to, float t) {
    t = Math::Clamp01(t);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

namespace Math {

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    // The axis need not have unit length, but it must not be zero, as normalize divides by its
    // length.
    return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
}

Quaternion Euler(const Vector3& degrees) {
    Quaternion qy = AngleAxis(degrees.y, {0, 1, 0});
    Quaternion qx = AngleAxis(degrees.x, {1, 0, 0});
    Quaternion qz = AngleAxis(degrees.z, {0, 0, 1});
    return qy * qx * qz;
}

Vector3 ToEuler(const Quaternion& q) {
    // Inverse of Euler() for R = Ry * Rx * Rz: read the angles off the rotation matrix.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; R(1,2) = -sin(x)
    float sx = -m[2][1];
    // Rounding can push the sine just past 1, where asin returns NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float radians) {
        float d = radians * kRad2Deg;
        d = std::fmod(d, 360.0f);
        if (d < 0) d += 360.0f;
        // Snaps a tiny negative angle, which the line above turned into almost 360, back to 0; -30
        // still becomes 330.
        if (d >= 359.9999f) d = 0.0f;
        return d;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    float length = glm::length(forward);
    if (length < 1e-6f) return Identity();
    Vector3 f = forward / length;
    Vector3 r = glm::cross(up, f);
    // Forward is parallel to `up`, so their cross product vanishes; world Z stands in, or X when
    // forward is Z itself.
    if (glm::length(r) < 1e-6f) r = glm::cross(Vector3(0, 0, 1) == f ? Vector3(1, 0, 0) : Vector3(0, 0, 1), f);
    r = glm::normalize(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f); // columns: right, up, forward
    return glm::normalize(glm::quat_cast(basis));
}

Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t) {
    return glm::slerp(from, to, Clamp01(t));
}

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }
float Lerp(float from, float to, float t) { return from + (to - from) * Clamp01(t); }
float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// Repeat(-1, 3) floors -1/3 to -1 and gives 2; the clamp only catches rounding.
float Repeat(float t, float length) { return std::clamp(t - std::floor(t / length) * length, 0.0f, length); }
// PingPong(5, 3) repeats over 6, stays 5, and gives 3 - |5 - 3| = 1.
float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::abs(t - length);
}
// The tolerance is a millionth of the larger magnitude, but at least 0.000008, which takes over
// below 8.
bool Approximately(float a, float b) {
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f * 8.0f);
}

} // namespace Math
} // namespace Engine
