#include "engine/voxel/VoxAssets.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/voxel/VoxReader.h"
#include "engine/voxel/VoxelGroup.h"
#include "engine/voxel/VoxelMeshBuilder.h"

namespace Engine {

void VoxAssets::Install() {
    AssetDatabase::RegisterLoader(".vox", [](const std::string&, const std::filesystem::path& file, LoadContext& context) -> std::shared_ptr<Asset> {
        VoxReadResult read = VoxReader::ReadFile(file.string());
        if (!read) {
            context.AddProblem("", "a readable .vox model (" + read.Error + ")");
            return nullptr;
        }
        if (read.File->Models.empty()) {
            context.AddProblem("", "a .vox file with at least one model");
            return nullptr;
        }
        return VoxelMeshBuilder::Build(read.File->Models.front(), read.File->Palette, 1.0f);
    });
    VoxelGroup::SetModelLoader([](const std::string& assetPath) -> VoxReadResult {
        std::string problem;
        auto file = AssetDatabase::Resolve(assetPath, &problem);
        if (!file) return VoxReadResult{std::nullopt, "[Assets]: " + assetPath + ": expected " + problem};
        return VoxReader::ReadFile(file->string());
    });
}

} // namespace Engine
