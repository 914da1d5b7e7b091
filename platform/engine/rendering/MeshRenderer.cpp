/*
 * Turns a mesh's local bounds into an axis-aligned box in world space, scanning the mesh's
 * vertices again on each call.
 */
#include "engine/rendering/MeshRenderer.h"

#include "engine/Transform.h"

#include <algorithm>
#include <limits>

namespace Engine {

Bounds MeshRenderer::WorldBounds() const {
    const Transform& transform = GetTransform();
    if (!_mesh) return Bounds{transform.Position(), Vector3(0.0f)};
    const Bounds local = _mesh->GetBounds();
    const Matrix4 toWorld = transform.LocalToWorldMatrix();
    Vector3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (int corner = 0; corner < 8; ++corner) {
        // The three low bits of the counter pick the side on x, y and z: corner 5 (binary 101)
        // gives (1, -1, 1).
        const Vector3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
        const Vector3 world = Vector3(toWorld * Vector4(local.Center + local.Extents * sign, 1.0f));
        low = glm::min(low, world);
        high = glm::max(high, world);
    }
    // A unit box turned 45 degrees about Y gets x and z extents of about 0.707 instead of 0.5.
    return Bounds{(low + high) * 0.5f, (high - low) * 0.5f};
}

} // namespace Engine
