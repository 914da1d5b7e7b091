#pragma once
#include "engine/Math.h"
#include "engine/assets/Asset.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

struct Bounds {
    Vector3 Center{0, 0, 0};
    Vector3 Extents{0, 0, 0}; // half the size
    Vector3 Min() const { return Center - Extents; }
    Vector3 Max() const { return Center + Extents; }
    Vector3 Size() const { return Extents * 2.0f; }
};

// Triangles with per-vertex normals and colours. Meshes are shared assets: every cube renderer
// points at the one box mesh, which is what lets the renderer draw them instanced.
class Mesh final : public Asset {
public:
    std::vector<Vector3> Vertices;
    std::vector<Vector3> Normals;
    std::vector<Color> Colors; // empty, or one per vertex
    std::vector<uint32_t> Indices;

    Bounds GetBounds() const;
    size_t TriangleCount() const { return Indices.size() / 3; }

    // The unit box centred on the origin (side 1), 24 vertices so that faces have flat normals.
    static const std::shared_ptr<Mesh>& Box();
};

} // namespace Engine
