#pragma once
#include "engine/voxel/VoxModel.h"
#include "engine/voxel/VoxPalette.h"

#include <vector>

namespace Engine {

// What a .vox file holds that the engine uses: its models in file order and one palette for all.
struct VoxFile {
    std::vector<VoxModel> Models;
    VoxPalette Palette = DefaultVoxPalette();
};

} // namespace Engine
