/*
 * Tries every subset of the candidate colours within the size limit and maps with the cheapest. A
 * subset costs the distance from each used colour to its nearest member, weighted by voxel count.
 * Distances are computed once up front because the subset loop reads them over and over.
 */
#include "engine/voxel/VoxelColorMapper.h"

#include "engine/voxel/LabColor.h"

#include <bit>
#include <cmath>
#include <limits>

namespace Engine {

std::array<int, 256> VoxelColorMapper::Map(const std::array<int, 256>& voxelsPerIndex, const VoxPalette& palette,
                                           const std::vector<Color32>& targets, int maxColors, const std::vector<int>& allowed) {
    std::array<int, 256> mapping;
    mapping.fill(kUnused);
    // Positions in this list are the mask bits; its values are indices into targets. With no
    // candidates, more than 16, or maxColors below 1, the whole mapping stays kUnused.
    std::vector<int> candidates;
    if (allowed.empty())
        for (int i = 0; i < int(targets.size()); ++i) candidates.push_back(i);
    else
        for (int i : allowed)
            if (i >= 0 && i < int(targets.size())) candidates.push_back(i);
    // Subsets are enumerated as bit masks over the candidates: there are only a handful of colours.
    if (candidates.empty() || candidates.size() > 16 || maxColors < 1) return mapping;

    std::vector<LabColor> targetLab;
    for (const Color32& color : targets) targetLab.push_back(LabColor::FromSrgb(color));
    struct Used {
        int Index;
        double Weight;
        LabColor Lab;
    };
    std::vector<Used> used;
    // Index 0 is left out and stays kUnused whatever its count.
    for (int index = 1; index < 256; ++index)
        if (voxelsPerIndex[size_t(index)] > 0) used.push_back({index, double(voxelsPerIndex[size_t(index)]), LabColor::FromSrgb(palette[size_t(index)])});
    if (used.empty()) return mapping;

    // distance[u][c]: from used colour u to candidate c.
    std::vector<std::vector<float>> distance(used.size(), std::vector<float>(candidates.size()));
    for (size_t u = 0; u < used.size(); ++u)
        for (size_t c = 0; c < candidates.size(); ++c) distance[u][c] = used[u].Lab.DistanceSquared(targetLab[size_t(candidates[c])]);

    unsigned best = 0;
    double bestCost = std::numeric_limits<double>::infinity();
    int bestSize = 0;
    // Mask 5, binary 101, stands for candidates 0 and 2. Starting at 1 leaves out the empty set;
    // 16 candidates give 65535 masks.
    for (unsigned mask = 1; mask < (1u << candidates.size()); ++mask) {
        const int size = std::popcount(mask);
        if (size > maxColors) continue;
        double cost = 0.0;
        for (size_t u = 0; u < used.size(); ++u) {
            float nearest = std::numeric_limits<float>::infinity();
            for (size_t c = 0; c < candidates.size(); ++c)
                if (mask >> c & 1u) nearest = std::min(nearest, distance[u][c]);
            // 10 voxels at squared distance 9 add 10 * 3 = 30.
            cost += used[u].Weight * std::sqrt(double(nearest));
        }
        // The margin keeps rounding noise from deciding between equal sets. At equal cost and size
        // the set tried first stays.
        if (cost < bestCost - 1e-9 || (cost <= bestCost + 1e-9 && size < bestSize)) {
            best = mask;
            bestCost = cost;
            bestSize = size;
        }
    }
    for (size_t u = 0; u < used.size(); ++u) {
        // On equal distances the earlier candidate wins.
        int nearest = kUnused;
        float nearestDistance = std::numeric_limits<float>::infinity();
        for (size_t c = 0; c < candidates.size(); ++c)
            if ((best >> c & 1u) && distance[u][c] < nearestDistance) {
                nearestDistance = distance[u][c];
                nearest = candidates[c];
            }
        mapping[size_t(used[u].Index)] = nearest;
    }
    return mapping;
}

} // namespace Engine
