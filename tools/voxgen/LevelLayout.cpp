/*
 * Divides the width for the targets into equal slots, places the models in them, and gives fixed
 * rows for the spawners. MaxCells and TargetPositions share SlotWidth, so a model limited for the
 * same number of targets stays inside its slot.
 */
#include "LevelLayout.h"

#include <algorithm>
#include <cmath>

namespace Voxgen {

namespace {
float SlotWidth(int targets) { return (2.0f * LevelLayout::kTargetsHalfWidth - LevelLayout::kTargetGap * float(targets - 1)) / float(targets); }
} // namespace

glm::ivec3 LevelLayout::MaxCells(int targets) {
    targets = std::max(1, targets);
    // For two targets a slot is (17 - 0.5) / 2 = 8.25 wide; less 1.2 of margins, 7.05 remains,
    // which holds 23 whole cells of 0.3.
    const float width = SlotWidth(targets) - 2.0f * kTriggerMargin;
    const float depth = kTargetsFarZ - kTargetsNearZ - 2.0f * kTriggerMargin;
    return {std::max(1, int(std::floor(width / kVoxelSize))), std::max(1, int(std::floor(depth / kVoxelSize))), kMaxHeightCells};
}

std::vector<Engine::Vector3> LevelLayout::TargetPositions(const std::vector<glm::ivec3>& cells) {
    const int targets = int(cells.size());
    std::vector<Engine::Vector3> positions;
    const float slot = targets > 0 ? SlotWidth(targets) : 0.0f;
    for (int i = 0; i < targets; ++i) {
        const float x = -kTargetsHalfWidth + slot * (float(i) + 0.5f) + kTargetGap * float(i);
        const float halfDepth = float(cells[size_t(i)].y) * kVoxelSize * 0.5f + kTriggerMargin;
        const float nearest = kTargetsNearZ + halfDepth, farthest = kTargetsFarZ - halfDepth;
        // std::clamp needs ordered bounds, so a model too deep for the band is centred in it
        // instead. With 29 cells the bounds are 8.45 and 8.55, and the preferred 7 becomes 8.45.
        const float z = nearest > farthest ? (kTargetsNearZ + kTargetsFarZ) * 0.5f : std::clamp(kPreferredTargetZ, nearest, farthest);
        positions.emplace_back(x, 0.0f, z);
    }
    return positions;
}

std::vector<float> LevelLayout::SpawnerXs(int spawners) {
    switch (spawners) {
    case 1: return {0.0f};
    case 2: return {-3.0f, 3.0f};
    case 3: return {-5.0f, 0.0f, 5.0f};
    case 4: return {-6.0f, -2.0f, 2.0f, 6.0f};
    case 5: return {-7.0f, -3.5f, 0.0f, 3.5f, 7.0f};
    case 6: return {-7.5f, -4.5f, -1.5f, 1.5f, 4.5f, 7.5f};
    default: return {};
    }
}

} // namespace Voxgen
