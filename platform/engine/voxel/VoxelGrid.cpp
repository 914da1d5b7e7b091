/*
 * Finds the grid's low corner in engine axes: a 4 x 2 x 6 vox model with side 0.5 has extent (2,
 * 3, 1), so BottomCenter starts at (-1, 0, -0.5).
 */
#include "engine/voxel/VoxelGrid.h"

namespace Engine {

VoxelGrid::VoxelGrid(const glm::ivec3& modelSize, float voxelSize, VoxelOrigin origin)
    : _cellCount(CellCountOf(modelSize)), _voxelSize(voxelSize) {
    const Vector3 extent = Vector3(_cellCount) * voxelSize;
    switch (origin) {
    case VoxelOrigin::BottomCenter: _min = Vector3(-0.5f * extent.x, 0.0f, -0.5f * extent.z); break;
    case VoxelOrigin::Center: _min = -0.5f * extent; break;
    case VoxelOrigin::Corner: _min = Vector3(0.0f); break;
    }
}

} // namespace Engine
