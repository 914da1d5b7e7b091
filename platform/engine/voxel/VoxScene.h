#pragma once
#include "engine/Math.h"
#include "engine/voxel/VoxFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// A filled cell of a whole .vox scene, in the file's axes (Z up), at any extent.
struct PlacedVoxel {
    glm::ivec3 Cell{0, 0, 0};
    uint8_t ColorIndex = 1;
};

// The voxels of a scene, moved so that the lowest cell on each axis is 0; Size is the extent.
struct VoxSceneVoxels {
    std::vector<PlacedVoxel> Voxels;
    glm::ivec3 Size{0, 0, 0};
    // Empty on success; otherwise why the scene cannot be placed.
    std::string Error;
};

// Places the models of a .vox file as the editor shows them: every shape reached from the root
// through transforms (translation and rotation of their first frame) and groups, leaving out hidden
// nodes and hidden layers. A file without a scene graph shows its models on one common origin.
// Where two models fill one cell, the later one shows.
class VoxScene {
public:
    // Refuses scenes of more than this many voxels, so a damaged or hostile file cannot exhaust memory.
    static constexpr size_t kMaxVoxels = size_t(1) << 24;

    static VoxSceneVoxels PlaceAll(const VoxFile& file);
    // One model alone, as stored.
    static VoxSceneVoxels PlaceModel(const VoxFile& file, int modelIndex);
    // The rotation matrix of a packed .vox rotation (rows as in the file, applied as matrix * cell).
    static glm::imat3x3 RotationOf(uint8_t packed);
};

} // namespace Engine
