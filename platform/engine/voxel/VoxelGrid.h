#pragma once
#include "engine/EnumInfo.h"
#include "engine/Math.h"
#include "engine/voxel/VoxModel.h"

namespace Engine {

// Where a voxel model sits relative to its object's origin.
enum class VoxelOrigin {
    BottomCenter, // centred horizontally, bottom layer resting on the origin
    Center,       // the model's centre on the origin
    Corner,       // the low corner of cell (0, 0, 0) on the origin
};

} // namespace Engine

TESSAROID_ENUM(Engine::VoxelOrigin, BottomCenter, Center, Corner)

namespace Engine {

// The engine grid of a voxel model. .vox models are Z-up and the engine is Y-up, so a voxel
// (x, y, z) fills engine cell (x, z, y): each layer of constant vox z becomes a floor of constant
// height. Cells are cubes of side VoxelSize() placed by the origin mode; everything that draws a
// model (one object per voxel, or one mesh) places cells through here, so they agree exactly.
class VoxelGrid {
public:
    VoxelGrid(const glm::ivec3& modelSize, float voxelSize, VoxelOrigin origin);

    static glm::ivec3 CellOf(const Voxel& voxel) { return {voxel.X, voxel.Z, voxel.Y}; }
    // Cells along engine x, y (up) and z for a model of this vox size.
    static glm::ivec3 CellCountOf(const glm::ivec3& modelSize) { return {modelSize.x, modelSize.z, modelSize.y}; }

    const glm::ivec3& CellCount() const { return _cellCount; }
    float VoxelSize() const { return _voxelSize; }
    // Local position of the low corner of cell (0, 0, 0).
    const Vector3& Min() const { return _min; }
    Vector3 Max() const { return Corner(_cellCount); }

    // Local position of a cell's centre. Every cell of one layer gets the same height, bit for bit.
    Vector3 CellCenter(const glm::ivec3& cell) const { return _min + (Vector3(cell) + 0.5f) * _voxelSize; }
    // Local position of a grid corner (cell corners have integer grid coordinates).
    Vector3 Corner(const glm::ivec3& gridPoint) const { return _min + Vector3(gridPoint) * _voxelSize; }

private:
    glm::ivec3 _cellCount;
    float _voxelSize;
    Vector3 _min;
};

} // namespace Engine
