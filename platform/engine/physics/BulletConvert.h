/*
 * Copies component by component, so the two libraries' memory layouts need not match.
 */
#pragma once
// Engine-internal: conversions between the engine's math types and Bullet's.
#include "engine/Math.h"

#include <LinearMath/btTransform.h>

namespace Engine {

inline btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBullet(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// The engine's constructor takes w first, Bullet's takes it last.
inline Quaternion FromBullet(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBullet(const Vector3& position, const Quaternion& rotation) {
    // Bullet wants the rotation before the origin, the reverse of this function's parameters.
    return btTransform(ToBullet(rotation), ToBullet(position));
}

} // namespace Engine
