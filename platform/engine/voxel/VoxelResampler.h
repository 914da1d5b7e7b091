#pragma once
#include "engine/voxel/VoxScene.h"

namespace Engine {

// Fits a voxel scene to a voxel budget and a largest size by resampling it onto a coarser grid.
// A coarse cell is filled when any voxel falls into it, so the silhouette survives, and takes the
// colour most of its voxels have (the lowest colour index on a tie). Cells whose six neighbours
// are all filled cannot be seen and are left out; the bottom floor, standing on the ground, stays.
class VoxelResampler {
public:
    struct Limits {
        int Budget = 800;            // most cells kept
        glm::ivec3 MaxSize{256, 256, 256}; // most cells along each axis
    };

    // The fitted voxels (ordered by z, then y, then x), their extent in Size; unchanged in scale when
    // the scene already fits. Fails only when the budget is below 1.
    static VoxSceneVoxels Fit(const VoxSceneVoxels& scene, const Limits& limits);
};

} // namespace Engine
