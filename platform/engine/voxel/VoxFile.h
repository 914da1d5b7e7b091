#pragma once
#include "engine/voxel/VoxModel.h"
#include "engine/voxel/VoxPalette.h"
#include "engine/voxel/VoxSceneNode.h"

#include <vector>

namespace Engine {

// What a .vox file holds that the engine uses: its models in file order, one palette for all, and
// the scene graph that places the models (empty in files written before the editor had one).
struct VoxFile {
    std::vector<VoxModel> Models;
    VoxPalette Palette = DefaultVoxPalette();
    std::vector<VoxSceneNode> Nodes;
    // Layers the author switched off; nodes on them are not shown.
    std::vector<int> HiddenLayers;
};

} // namespace Engine
