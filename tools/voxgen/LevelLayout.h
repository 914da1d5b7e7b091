#pragma once
#include "engine/Math.h"

#include <vector>

namespace Voxgen {

// Where a level's parts go on the play area (x across, z away from the camera, in world units):
// the bucket starts near the camera, the spawners stand in a row in front of it, and the targets
// share the far part of the area side by side. Every target's delivery volume stays behind the
// spawner row, so no model ever covers a spawner or the bucket, whatever its size.
class LevelLayout {
public:
    static constexpr float kVoxelSize = 0.3f;
    static constexpr float kAreaHalfWidth = 9.0f; // the play area's inner walls
    static constexpr float kAreaHalfDepth = 14.0f;
    static constexpr float kSpawnerZ = 1.5f;
    static constexpr float kBucketZ = -4.0f;
    // A delivery volume reaches this far past the model on every side.
    static constexpr float kTriggerMargin = 0.6f;
    // The band the delivery volumes must stay in: clear of the spawners' falling cubes and the far wall.
    static constexpr float kTargetsNearZ = 3.5f;
    static constexpr float kTargetsFarZ = 13.5f;
    static constexpr float kTargetsHalfWidth = 8.5f;
    static constexpr float kTargetGap = 0.5f;
    static constexpr int kMaxHeightCells = 40;
    static constexpr float kPreferredTargetZ = 7.0f;

    // The most cells a model may have across (x), in depth (vox y) and up (vox z) when `targets`
    // models share the area.
    static glm::ivec3 MaxCells(int targets);
    // The centre of each target's footprint on the ground; `cells` are the models' sizes (vox axes).
    static std::vector<Engine::Vector3> TargetPositions(const std::vector<glm::ivec3>& cells);
    // The x of each spawner in the row, for 1 to 6 spawners.
    static std::vector<float> SpawnerXs(int spawners);
    static Engine::Vector3 BucketStart() { return {0.0f, 0.0f, kBucketZ}; }
};

} // namespace Voxgen
