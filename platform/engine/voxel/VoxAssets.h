#pragma once

namespace Engine {

// Plugs .vox models into the asset database: a ".vox" path used as a mesh gives the finished-model
// mesh of its first model (voxel size 1), and voxel groups read their models through the database,
// so their paths obey the same rules (inside the assets folder, problems reported by file).
class VoxAssets {
public:
    static void Install();
};

} // namespace Engine
