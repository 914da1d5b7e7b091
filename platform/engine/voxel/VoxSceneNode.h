#pragma once
#include "engine/Math.h"

#include <cstdint>
#include <vector>

namespace Engine {

// One node of a .vox file's scene graph (nTRN, nGRP and nSHP chunks). A transform node places its
// one child; a group holds children; a shape shows models. The root is transform node 0.
struct VoxSceneNode {
    enum class Kind { Transform, Group, Shape };

    Kind NodeKind = Kind::Transform;
    int Id = 0;
    // Transform: the child, its layer, whether the editor hides it, and its first frame's pose.
    int Child = -1;
    int Layer = -1;
    bool Hidden = false;
    glm::ivec3 Translation{0, 0, 0};
    // The editor's packed rotation: bits 0-1 and 2-3 are the column of the non-zero entry of rows 0
    // and 1 (row 2 takes the remaining one), bits 4, 5, 6 make rows 0, 1, 2 negative. 4 is identity.
    uint8_t Rotation = 4;
    // Group: its children.
    std::vector<int> Children;
    // Shape: the models it shows, by index into VoxFile::Models.
    std::vector<int> Models;
};

} // namespace Engine
