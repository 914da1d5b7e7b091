/*
 * Runs LevelCheck over small levels built in memory and compares both its return value and the
 * warnings it logs. A Layout describes one level; Level installs a model loader that produces a
 * solid cube of voxels and then lays out ground, bucket, target and spawner under a detached root.
 * The default layout must pass without a warning, and each other case changes one value so that
 * exactly one warning is due.
 */
#include "support/HeadlessFixture.h"
#include "support/SerializedFieldAccess.h"

#include "engine/GameObject.h"
#include "engine/voxel/VoxelGroup.h"
#include "game/Core/CubeSpawner.h"
#include "game/Core/GameArea.h"
#include "game/Core/ObjectFromVoxels.h"
#include "game/Core/PlayerController.h"
#include "game/DataContainers/LevelCheck.h"
#include "game/DataContainers/LevelData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Corvane::Tessaroid::DataContainers::LevelCheck;
using Engine::GameObject;
using Engine::Vector3;

// The defaults form a playable level. Designated initialisers must follow declaration order, so
// Expected stands last and can be combined with any other field.
struct Layout {
    int ModelSide = 4;                     // voxels of a cubic model per side (0: an empty model)
    Vector3 TargetAt{0.0f, 0.0f, 7.0f};
    bool RedSpawner = true;
    Vector3 SpawnerAt{0.0f, 0.0f, 1.5f};
    const char* Expected = nullptr;        // a piece of the one warning, or none
};

class LevelCheckTest : public Testing::HeadlessFixture {
protected:
    void TearDown() override {
        // The loader is set on the class, not on an object, so it would outlive this test and
        // serve its cubes to later ones.
        Engine::VoxelGroup::SetModelLoader(nullptr);
        HeadlessFixture::TearDown();
    }

    // A level as the level tools lay it out: an 18 x 28 play area, the bucket, one red target of
    // voxel size 0.3 and a spawner.
    std::unique_ptr<GameObject> Level(const Layout& layout) {
        // Installed anew on each call, so each case gets its own model size. The side is captured
        // by value because the loader stays installed after this call returns. The requested path
        // is ignored.
        Engine::VoxelGroup::SetModelLoader([side = layout.ModelSide](const std::string&) {
            Engine::VoxFile file;
            // The dimensions are kept at 1 or more even for side 0, where the loops add nothing:
            // the model then has a size but no voxels.
            Engine::VoxModel model{{std::max(side, 1), std::max(side, 1), std::max(side, 1)}, {}};
            // Fills the whole cube, so side 4 gives 64 voxels and side 10 gives 1000, which is
            // over the limit of 800.
            for (int z = 0; z < side; ++z)
                for (int y = 0; y < side; ++y)
                    for (int x = 0; x < side; ++x) model.Voxels.push_back({uint8_t(x), uint8_t(y), uint8_t(z), 1});
            file.Models.push_back(model);
            return Engine::VoxReadResult(std::move(file));
        });
        // The caller owns the detached root; the objects below are created as its children.
        auto root = GameObject::CreateDetached("Level");
        root->AddComponent<Corvane::Tessaroid::DataContainers::LevelData>();
        GameObject* ground = GameObject::Create("Ground", &root->GetTransform());
        ground->GetTransform().SetLocalPosition({0.0f, -0.5f, 0.0f});
        // Centred on the origin, the area runs from -9 to 9 in x and from -14 to 14 in z. A height
        // of 1 at y -0.5 puts its top at 0.
        ground->GetTransform().SetLocalScale({18.0f, 1.0f, 28.0f});
        ground->AddComponent<Corvane::Tessaroid::Core::GameArea>();
        GameObject* bucket = GameObject::Create("Bucket", &root->GetTransform());
        bucket->GetTransform().SetLocalPosition({0.0f, 0.0f, -4.0f});
        bucket->AddComponent<Corvane::Tessaroid::Core::PlayerController>();
        GameObject* target = GameObject::Create("Target1", &root->GetTransform());
        target->GetTransform().SetLocalPosition(layout.TargetAt);
        auto* object = target->AddComponent<Corvane::Tessaroid::Core::ObjectFromVoxels>();
        auto& infos = Testing::SerializedField<std::vector<Corvane::Tessaroid::Core::CubeColorInfoForObject>>(*object, "_cubeColorInfos");
        infos = std::vector<Corvane::Tessaroid::Core::CubeColorInfoForObject>(1);
        // The target asks for this one material alone, so a level whose spawner holds `blue` has
        // nothing to fill it with.
        infos[0].colorMat = red;
        infos[0].percent = 100;
        GameObject* voxels = GameObject::Create("Voxels", &target->GetTransform());
        // At 0.3 per voxel the default model is 1.2 wide and the one with side 10 is 3 wide, which
        // at z 7 still keeps clear of the spawner at 1.5.
        voxels->GetTransform().SetLocalScale(Vector3(0.3f));
        // Comes after SetModelLoader above, so that the model is supplied by the test's loader and
        // not read from this path.
        voxels->AddComponent<Engine::VoxelGroup>()->SetModelPath("models/target.vox");
        GameObject* spawner = GameObject::Create("Spawner", &root->GetTransform());
        spawner->GetTransform().SetLocalPosition(layout.SpawnerAt);
        Testing::SerializedField<std::shared_ptr<Engine::Material>>(*spawner->AddComponent<Corvane::Tessaroid::Core::CubeSpawner>(),
                                                                    "_colorMat") = layout.RedSpawner ? red : blue;
        return root;
    }

    // Held by the fixture so that target and spawner share the same instance. GoogleTest creates a
    // new fixture object for each test, so a name set in one test does not carry over.
    std::shared_ptr<Engine::Material> red = std::make_shared<Engine::Material>(Engine::Color::Red());
    std::shared_ptr<Engine::Material> blue = std::make_shared<Engine::Material>(Engine::Color::Blue());
};

TEST_F(LevelCheckTest, WarnsAboutALevelThatCannotBePlayedAsItIs) {
    red->SetName("cube_red");
    // The last three cases move just the target. At z 2 it is 0.5 from the spawner at 1.5, and at
    // z -3.5 it is 0.5 from the bucket at -4. At x 8.5 only 0.5 is left to the edge at 9, too
    // little for a model 1.2 wide.
    const Layout cases[] = {
        {},
        {.ModelSide = 0, .Expected = "has no voxels"},
        {.ModelSide = 10, .Expected = "1000 voxels, more than the 800"},
        {.RedSpawner = false, .Expected = "no spawner pours that colour"},
        {.TargetAt = {0.0f, 0.0f, 2.0f}, .Expected = "covers the spawner 'Spawner'"},
        {.TargetAt = {0.0f, 0.0f, -3.5f}, .Expected = "covers the bucket's start"},
        {.TargetAt = {8.5f, 0.0f, 7.0f}, .Expected = "does not fit the play area"},
    };
    for (const Layout& layout : cases) {
        // Cleared for each case, so the number of warnings below belongs to this level alone.
        Log().Clear();
        std::unique_ptr<GameObject> level = Level(layout);
        const int warnings = LevelCheck::Run("templates/levels/test.json", *level);
        const auto& logged = Log().EntriesAt(Engine::LogLevel::Warning);
        // A null Expected marks the playable level: no warning may be returned or logged.
        if (!layout.Expected) {
            EXPECT_EQ(warnings, 0);
            EXPECT_TRUE(logged.empty());
            continue;
        }
        // The returned number and the log must agree on one warning. These are assertions because
        // logged[0] is read next; a failure ends the whole test, including the cases still to
        // come.
        ASSERT_EQ(warnings, 1) << layout.Expected;
        ASSERT_EQ(logged.size(), 1u);
        // A result of 0 from rfind with position 0 means the text starts with this prefix, so the
        // warning names the template path that was passed in.
        EXPECT_EQ(logged[0].Text.rfind("[Assets]: templates/levels/test.json: ", 0), 0u) << logged[0].Text;
        EXPECT_NE(logged[0].Text.find(layout.Expected), std::string::npos) << logged[0].Text;
    }
}

// Level puts a LevelData component on its root and this object has none, so Run returns 0 although
// there is no ground, bucket or target either.
TEST_F(LevelCheckTest, ATemplateThatIsNoLevelPassesUnseen) {
    auto cube = GameObject::CreateDetached("Cube");
    EXPECT_EQ(LevelCheck::Run("templates/cube.json", *cube), 0);
}

} // namespace
