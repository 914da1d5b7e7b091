#pragma once
#include "engine/rendering/Mesh.h"
#include "engine/voxel/VoxModel.h"
#include "engine/voxel/VoxPalette.h"
#include "engine/voxel/VoxelGrid.h"

#include <memory>

namespace Engine {

// The finished form of a voxel model: one mesh with per-vertex palette colours and flat normals,
// holding only the faces between a filled cell and an empty one (or the outside). It lies in the
// same local coordinates as the children a VoxelGroup builds from the same model and settings.
class VoxelMeshBuilder {
public:
    static std::shared_ptr<Mesh> Build(const VoxModel& model, const VoxPalette& palette, float voxelSize = 1.0f,
                                       VoxelOrigin origin = VoxelOrigin::BottomCenter);
};

} // namespace Engine
