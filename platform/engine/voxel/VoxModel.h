#pragma once
#include "engine/Math.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Engine {

// One filled cell of a voxel model, in the model's own axes (Z is up in .vox files).
struct Voxel {
    uint8_t X = 0, Y = 0, Z = 0;
    uint8_t ColorIndex = 1; // 1..255 into the palette; 0 means empty and is never stored
    friend constexpr bool operator==(const Voxel&, const Voxel&) = default;
};

// One model of a .vox file: its extent on each axis (1..256) and its filled voxels in file order.
// Every voxel lies inside Size and no two share a cell.
struct VoxModel {
    glm::ivec3 Size{0, 0, 0};
    std::vector<Voxel> Voxels;

    // Number of voxels of each palette index ([0] stays 0).
    std::array<int, 256> CountPerColor() const {
        std::array<int, 256> counts{};
        for (const Voxel& voxel : Voxels) ++counts[voxel.ColorIndex];
        return counts;
    }
};

} // namespace Engine
