/*
 * Computes a mesh's bounding box from its vertices and builds the one box mesh that callers share.
 * The box is made on the first request and the same object is handed out afterwards, so a change
 * to it reaches every holder.
 */
#include "engine/rendering/Mesh.h"

#include <algorithm>
#include <limits>

namespace Engine {

Bounds Mesh::GetBounds() const {
    // Without vertices the seeds below would survive as an inverted box, so an empty mesh gets
    // zero bounds at the origin.
    if (Vertices.empty()) return {};
    Vector3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const Vector3& v : Vertices) {
        low = glm::min(low, v);
        high = glm::max(high, v);
    }
    return {(low + high) * 0.5f, (high - low) * 0.5f};
}

const std::shared_ptr<Mesh>& Mesh::Box() {
    static const std::shared_ptr<Mesh> box = [] {
        auto mesh = std::make_shared<Mesh>();
        mesh->SetName("Box");
        // Each face: normal, and two axes spanning it (chosen so the winding is counter-clockwise seen from outside).
        const Vector3 faces[6][3] = {
            {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
            {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
        };
        for (const auto& face : faces) {
            const Vector3 &n = face[0], &u = face[1], &v = face[2];
            // Taken before the four corners are added, so the face's indices start at its own
            // vertices: 0, 4, 8 and so on.
            uint32_t base = static_cast<uint32_t>(mesh->Vertices.size());
            for (auto [su, sv] : {std::pair{-1, -1}, std::pair{1, -1}, std::pair{1, 1}, std::pair{-1, 1}}) {
                // The first corner of the +X face is 0.5 * ((1,0,0) - (0,0,-1) - (0,1,0)) = (0.5,
                // -0.5, 0.5).
                mesh->Vertices.push_back(0.5f * (n + static_cast<float>(su) * u + static_cast<float>(sv) * v));
                mesh->Normals.push_back(n);
            }
            for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh->Indices.push_back(base + i);
        }
        return mesh;
    }();
    return box;
}

} // namespace Engine
