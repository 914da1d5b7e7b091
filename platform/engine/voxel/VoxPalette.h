#pragma once
#include "engine/Math.h"

#include <array>

namespace Engine {

// Colours of a voxel model by palette index. Index 0 is the empty cell and is never drawn.
using VoxPalette = std::array<Color32, 256>;

// The palette a .vox file uses when it has no RGBA chunk of its own.
const VoxPalette& DefaultVoxPalette();

} // namespace Engine
