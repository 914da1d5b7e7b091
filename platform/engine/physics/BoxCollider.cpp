/*
 * Stores a new centre or size and marks the geometry changed each time, even for an equal value.
 */
#include "engine/physics/BoxCollider.h"

namespace Engine {

void BoxCollider::SetCenter(const Vector3& center) {
    _center = center;
    MarkGeometryChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    _size = size;
    MarkGeometryChanged();
}

} // namespace Engine
