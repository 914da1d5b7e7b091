#include "engine/voxel/VoxelMeshBuilder.h"

#include <vector>

namespace Engine {

namespace {

// A cube face: outward normal and the two axes spanning it, ordered so that corners taken as
// (-u-v, +u-v, +u+v, -u+v) wind counter-clockwise seen from outside, as the shared box does.
struct Face {
    glm::ivec3 Normal, U, V;
};
constexpr Face kFaces[6] = {
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
};
constexpr glm::ivec2 kCorners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};

} // namespace

std::shared_ptr<Mesh> VoxelMeshBuilder::Build(const VoxModel& model, const VoxPalette& palette, float voxelSize, VoxelOrigin origin) {
    const VoxelGrid grid(model.Size, voxelSize, origin);
    const glm::ivec3 count = grid.CellCount();
    auto cellIndex = [&](const glm::ivec3& cell) {
        return (size_t(cell.z) * size_t(count.y) + size_t(cell.y)) * size_t(count.x) + size_t(cell.x);
    };
    std::vector<bool> filled(size_t(count.x) * size_t(count.y) * size_t(count.z));
    for (const Voxel& voxel : model.Voxels) filled[cellIndex(VoxelGrid::CellOf(voxel))] = true;
    auto isFilled = [&](const glm::ivec3& cell) {
        if (cell.x < 0 || cell.y < 0 || cell.z < 0 || cell.x >= count.x || cell.y >= count.y || cell.z >= count.z) return false;
        return bool(filled[cellIndex(cell)]);
    };

    auto mesh = std::make_shared<Mesh>();
    mesh->SetName("Voxel model");
    for (const Voxel& voxel : model.Voxels) {
        const glm::ivec3 cell = VoxelGrid::CellOf(voxel);
        const Color color = palette[voxel.ColorIndex].ToColor();
        for (const Face& face : kFaces) {
            if (isFilled(cell + face.Normal)) continue;
            const uint32_t base = static_cast<uint32_t>(mesh->Vertices.size());
            for (const glm::ivec2& corner : kCorners) {
                // In doubled grid units the corner is integral: 2 * cell + 1 is the cell's centre.
                const glm::ivec3 doubled = 2 * cell + 1 + face.Normal + corner.x * face.U + corner.y * face.V;
                mesh->Vertices.push_back(grid.Corner(doubled / 2));
                mesh->Normals.push_back(Vector3(face.Normal));
                mesh->Colors.push_back(color);
            }
            for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh->Indices.push_back(base + i);
        }
    }
    return mesh;
}

} // namespace Engine
