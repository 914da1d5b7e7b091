/*
 * Checks that a target described as template text has its voxels, floors, colour counts and
 * trigger ready as soon as Instantiate returns. Component types are registered first, because the
 * text names them by string. A ModelLoaderScope supplies the voxel model from memory and has to
 * live while the template is instantiated. Frames are stepped only for the hiding of the finished
 * model.
 */
#include "VoxelObjectFixture.h"

#include "engine/assets/DataTemplate.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/RenderingTypes.h"
#include "engine/voxel/VoxFile.h"
#include "engine/voxel/VoxReader.h"
#include "engine/voxel/VoxelGroup.h"
#include "engine/voxel/VoxelTypes.h"
#include "game/Core/CoreTypes.h"
#include "game/Core/ObjectTrigger.h"

namespace VoxelObjectTesting {
namespace {

using Engine::LogLevel;

// Serves one in-memory model to every voxel group while it lives.
class ModelLoaderScope {
public:
    // The callback keeps its own copy of the model and ignores the path, so any model name gives
    // the same voxels. The file is built anew on each call, which is why it can be moved into the
    // result.
    explicit ModelLoaderScope(Engine::VoxModel model) {
        Engine::VoxelGroup::SetModelLoader([model](const std::string&) {
            Engine::VoxFile file;
            file.Models.push_back(model);
            return Engine::VoxReadResult(std::move(file));
        });
    }
    // The loader is shared by all voxel groups, so it must not outlast the test. It is reset to
    // null and not to an earlier loader, so scopes cannot be nested.
    ~ModelLoaderScope() { Engine::VoxelGroup::SetModelLoader(nullptr); }
    // A copy would clear the shared loader on its own destruction while the first scope is still
    // in use.
    ModelLoaderScope(const ModelLoaderScope&) = delete;
    ModelLoaderScope& operator=(const ModelLoaderScope&) = delete;
};

using VoxelObjectData = VoxelObjectFixture;

// As a level template authors it: the voxel group only names its model, so it would build itself on
// its own Awake, after the object's.
TEST_F(VoxelObjectData, ATargetAuthoredAsDataFindsItsVoxelsWhenInstantiated) {
    Corvane::Tessaroid::Core::RegisterCoreTypes();
    Engine::RegisterVoxelTypes();
    Engine::RegisterRenderingTypes();
    Engine::RegisterPhysicsTypes();
    Engine::VoxModel model;
    model.Size = {2, 1, 2};
    // Two voxels at z 0 and two at z 1. The model's z is the height, which gives the two floors
    // expected below although its y size is 1.
    model.Voxels = {{0, 0, 0, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}, {1, 0, 1, 1}};
    ModelLoaderScope loader(model);

    const auto layout = Engine::DataTemplate::FromText("templates/target.json", R"({
        "name": "Target",
        "components": [{"type": "Corvane.Tessaroid.Core.ObjectFromVoxels",
                        "fields": {"_finishGo": "Finished", "_cubeColorInfos": [{"percent": 50}, {"percent": 50}]}}],
        "children": [
            {"name": "Voxels", "components": [{"type": "Engine.VoxelGroup", "fields": {"model": "models/target.vox"}}]},
            {"name": "Finished", "components": [{"type": "Engine.MeshRenderer"}]},
            {"name": "Trigger", "components": [{"type": "Engine.BoxCollider"}, {"type": "Corvane.Tessaroid.Core.ObjectTrigger"}]}
        ]})");
    GameObject* root = Engine::Object::Instantiate(*layout);
    auto* object = root->GetComponent<ObjectFromVoxels>();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Voxels().size(), 4u);
    EXPECT_EQ(object->YFloors().size(), 2u);
    ASSERT_EQ(object->CubeColorInfos().size(), 2u);
    // Half of 4 voxels for each of the two entries, computed with no frame stepped.
    EXPECT_EQ(object->CubeColorInfos()[0].Count.Value(), 2);
    EXPECT_EQ(object->CubeColorInfos()[1].Count.Value(), 2);
    EXPECT_EQ(root->GetTransform().Find("Trigger")->GetGameObject().GetComponent<ObjectTrigger>()->ObjectFromVoxels(), object);
    StepFrames(4);
    EXPECT_FALSE(root->GetTransform().Find("Finished")->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Log().EntriesAt(LogLevel::Error).empty());
    EXPECT_TRUE(Log().EntriesAt(LogLevel::Warning).empty());
}

} // namespace
} // namespace VoxelObjectTesting
