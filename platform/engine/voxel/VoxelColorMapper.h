#pragma once
#include "engine/Math.h"
#include "engine/voxel/VoxPalette.h"

#include <array>
#include <vector>

namespace Engine {

// Maps the colours of a voxel model onto a small set of given colours by nearest CIELAB colour.
class VoxelColorMapper {
public:
    static constexpr int kUnused = -1;

    // For each palette index, the index into `targets` of the colour its voxels become (kUnused
    // where `voxelsPerIndex` is 0). Of the targets (only those listed in `allowed`, when it is not
    // empty) at most `maxColors` are used: the set whose nearest colours differ least from the
    // model's, summed over its voxels; of equally good sets the smaller wins.
    static std::array<int, 256> Map(const std::array<int, 256>& voxelsPerIndex, const VoxPalette& palette,
                                    const std::vector<Color32>& targets, int maxColors, const std::vector<int>& allowed = {});
};

} // namespace Engine
