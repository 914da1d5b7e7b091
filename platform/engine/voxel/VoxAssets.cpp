/*
 * Connects .vox files to the engine by two callbacks. One builds a mesh from a file's first model
 * for the asset database; the other hands voxel groups the whole parsed file. Both turn away
 * models without voxels, and report failure as a problem text, not by throwing one themselves.
 */
#include "engine/voxel/VoxAssets.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/voxel/VoxReader.h"
#include "engine/voxel/VoxelGroup.h"
#include "engine/voxel/VoxelMeshBuilder.h"

#include <cstdio>

namespace Engine {
namespace {

// A path as it can be shown on one line: control characters (a NUL among them) as \xNN.
std::string Printable(const std::string& text) {
    // The loop variable is unsigned so that bytes from 0x80 up, as in UTF-8 names, are not
    // negative and so taken for control characters. A newline becomes \x0A.
    std::string shown;
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02X", c);
            shown += code;
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown;
}

} // namespace

void VoxAssets::Install() {
    AssetDatabase::RegisterLoader(".vox", [](const std::string&, const std::filesystem::path& file, LoadContext& context) -> std::shared_ptr<Asset> {
        VoxReadResult read = VoxReader::ReadFile(file.string());
        if (!read) {
            context.AddProblem("", "a readable .vox model (" + read.Problem() + ")");
            return nullptr;
        }
        // Must come before the front() calls below, which need a non-empty list.
        if (read->Models.empty()) {
            context.AddProblem("", "a .vox file with at least one model");
            return nullptr;
        }
        if (read->Models.front().Voxels.empty()) {
            context.AddProblem("", "a model with at least one voxel, but it has none");
            return nullptr;
        }
        // Further models in the file are ignored here, even empty ones; the group loader below
        // checks them all.
        return VoxelMeshBuilder::Build(read->Models.front(), read->Palette, 1.0f);
    });
    VoxelGroup::SetModelLoader([](const std::string& assetPath) -> VoxReadResult {
        std::string problem;
        auto file = AssetDatabase::Resolve(assetPath, &problem);
        // The path failed to resolve and may hold anything, so it is made printable before it
        // enters the message.
        if (!file) return VoxReadResult::Failure("[Assets]: " + Printable(assetPath) + ": expected " + problem);
        VoxReadResult read = VoxReader::ReadFile(file->string());
        // A model without voxels would be a build that is finished before anything is delivered.
        if (read)
            for (const VoxModel& model : read->Models)
                if (model.Voxels.empty())
                    return VoxReadResult::Failure("[Assets]: " + assetPath + ": expected models with at least one voxel, but one has none");
        return read;
    });
}

} // namespace Engine
