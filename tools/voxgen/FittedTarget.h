#pragma once
#include "LevelMaker.h"

#include "engine/Math.h"
#include "engine/voxel/VoxModel.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Voxgen {

struct CubeColor {
    std::string Name;
    Engine::Color32 Color;
};

// One target of a level: its model fitted to its share of the voxel budget and drawn in at most
// LevelMaker::kMaxColorsPerTarget cube colours.
struct FittedTarget {
    std::string Source;
    std::string ModelPath; // relative to the assets folder
    Engine::VoxModel Model;
    std::vector<int> Colors;   // cube colour indices, by share, largest first
    std::vector<int> Percents; // share of each
    size_t SourceVoxels = 0;
};

// Reads `file`, maps its colours onto the cube colours (only `allowed` ones, when given), fits it to
// the area and the budget of one of `targets` targets. Returns an empty string, or one line naming
// the file and what is wrong with it.
std::string FitTarget(const std::string& file, const LevelMaker::Options& options, int targets, const std::vector<CubeColor>& cubes,
                      const std::vector<int>& allowed, FittedTarget& target);

} // namespace Voxgen
