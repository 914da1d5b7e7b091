#include "engine/voxel/VoxelModelCheck.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/assets/AssetCheck.h"
#include "engine/voxel/VoxelGroup.h"

#include <fmt/format.h>

namespace Engine {

// The models that voxel groups name are read when a level is shown; the check reads them now so a
// missing, damaged or empty model is found before the game runs, under the template's name.
void VoxelModelCheck::Run(const std::string& templatePath, GameObject& object) {
    if (auto* group = object.GetComponent<VoxelGroup>(); group && !group->ModelPath().empty()) {
        const std::string where = fmt::format("[Assets]: {}: object '{}': field 'model'", templatePath, AssetCheck::ObjectPath(object));
        const std::string& modelPath = group->ModelPath();
        const VoxelGroup::ModelLoader& loader = VoxelGroup::CurrentModelLoader();
        VoxReadResult read = loader ? loader(modelPath) : VoxReadResult::Failure("no model loader");
        if (!read)
            Debug::LogError(where + ": " + AssetCheck::WithoutPrefix(read.Problem()));
        else if (group->ModelIndex() < 0 || size_t(group->ModelIndex()) >= read->Models.size())
            Debug::LogError(fmt::format("{}: expected a model index below {} in '{}', but it is {}", where, read->Models.size(),
                                        modelPath, group->ModelIndex()));
        else if (read->Models[size_t(group->ModelIndex())].Voxels.empty())
            Debug::LogError(fmt::format("{}: expected a model with at least one voxel, but '{}' has none", where, modelPath));
    }
    for (int i = 0; i < object.GetTransform().ChildCount(); ++i)
        Run(templatePath, object.GetTransform().GetChild(i).GetGameObject());
}


} // namespace Engine
