/*
 * Checks that a loaded level takes the box and bucket materials of the current color scheme, and
 * that its other parts keep their own. The fixture registers three authored materials, describes
 * one level in JSON that uses them and makes it the only entry of the levels configuration. Tests
 * load it through MWorld, change the saved level and compare materials by path. The order in which
 * level and manager appear is varied as well.
 */
#include "ColorSchemesScene.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/DataTemplate.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "game/AppManagers/MData.h"
#include "game/AppManagers/MWorld.h"
#include "game/Configs/LevelsConfig.h"
#include "game/DataContainers/LevelData.h"

#include <string>

namespace ColorSchemesTesting {
namespace {

using Engine::MeshRenderer;
using Ferrokit::Core::ManagersCore::Managers;

// A level laid out as the shipped ones are: a play area whose box carries the GameArea, and a
// bucket whose view is built from several boxes of one material, next to a handle of another.
class ColorSchemeLevels : public ColorSchemesScene {
protected:
    void SetUp() override {
        ColorSchemesScene::SetUp();
        // A fatal failure in the base SetUp() returns only from that function, so it is checked
        // here before Round is used.
        if (HasFatalFailure()) return;
        // Registered before the JSON is read, because the template names its materials by these
        // keys. The fixture keeps the same pointers, which makes the comparison by identity
        // possible.
        Engine::AssetDatabase::RegisterBuiltin("colours/box", AuthoredBox);
        Engine::AssetDatabase::RegisterBuiltin("colours/bucket", AuthoredBucket);
        Engine::AssetDatabase::RegisterBuiltin("colours/handle", AuthoredHandle);
        // Ground has the GameArea and Wall does not, though both use one material, so a swap by
        // material alone would wrongly reach the wall. In the bucket, `_renderer` names only Back;
        // Left shares its material and has to follow it, while Handle has another and must not.
        auto level = Engine::DataTemplate::FromText("levels/colours.json", R"({
            "name": "Level",
            "components": [{"type": "Corvane.Tessaroid.DataContainers.LevelData"}],
            "children": [
                {"name": "PlayArea", "children": [
                    {"name": "Ground", "components": [
                        {"type": "Engine.MeshRenderer", "fields": {"mesh": "builtin/Box", "sharedMaterial": "colours/box"}},
                        {"type": "Corvane.Tessaroid.Core.GameArea"}]},
                    {"name": "Wall", "components": [
                        {"type": "Engine.MeshRenderer", "fields": {"mesh": "builtin/Box", "sharedMaterial": "colours/box"}}]}]},
                {"name": "Bucket", "components": [
                    {"type": "Corvane.Tessaroid.Core.PlayerController",
                     "fields": {"_viewT": "Bucket/View", "_renderer": {"object": "Bucket/View/Back", "component": "Engine.MeshRenderer"}}}],
                 "children": [{"name": "View", "children": [
                    {"name": "Back", "components": [{"type": "Engine.MeshRenderer", "fields": {"mesh": "builtin/Box", "sharedMaterial": "colours/bucket"}}]},
                    {"name": "Left", "components": [{"type": "Engine.MeshRenderer", "fields": {"mesh": "builtin/Box", "sharedMaterial": "colours/bucket"}}]},
                    {"name": "Handle", "components": [{"type": "Engine.MeshRenderer", "fields": {"mesh": "builtin/Box", "sharedMaterial": "colours/handle"}}]}]}]}
            ]
        })");
        Round.Config->Levels()->Levels = {level};
        // The list holds a single level, so looping lets saved levels 1 and 2 load the same
        // template under other schemes.
        Round.Config->Levels()->WhenAllLevelsCompletedChoose = Corvane::Tessaroid::Configs::OnAllCompletedChoose::LoopAll;
    }

    // A load of the saved level, then the frames the level needs to wire itself up.
    void Load(int level) {
        Round.Data->Level.SetValue(level);
        auto load = Round.World->LoadLevel();
        // The test does not wait for the load: it has to be complete when LoadLevel() returns.
        // Both assertions are fatal, so callers wrap Load in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(load.IsCompleted());
        ASSERT_EQ(load.Status(), Async::TaskStatus::Succeeded);
        StepFrames(4);
    }

    // Walks down from the root of the current level one name at a time. "Bucket/View/Left" looks
    // up Bucket, then View, then Left; a missing name ends the walk and gives null. A level has to
    // be loaded, since CurrentLevel is dereferenced unchecked.
    MeshRenderer* RendererAt(const std::string& path) const {
        Engine::Transform* at = &Round.World->CurrentLevel.Value()->GetTransform();
        std::string rest = path;
        while (at && !rest.empty()) {
            const auto slash = rest.find('/');
            at = at->Find(rest.substr(0, slash));
            // Without a slash this was the last name, so the rest becomes empty and the loop ends.
            // The find above still works then, because substr with npos takes the whole string.
            rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
        }
        return at ? at->GetComponent<MeshRenderer>() : nullptr;
    }
    // Compared by identity: a material is shared, never copied.
    const Engine::Material* MaterialAt(const std::string& path) const {
        MeshRenderer* renderer = RendererAt(path);
        // Reports the missing path without stopping the test, hence the null check in the return.
        EXPECT_NE(renderer, nullptr) << path;
        return renderer ? renderer->SharedMaterial().get() : nullptr;
    }
    void ExpectLevelShows(const std::shared_ptr<Engine::Material>& box, const std::shared_ptr<Engine::Material>& bucket) {
        EXPECT_EQ(MaterialAt("PlayArea/Ground"), box.get());
        EXPECT_EQ(MaterialAt("Bucket/View/Back"), bucket.get());
        EXPECT_EQ(MaterialAt("Bucket/View/Left"), bucket.get()) << "the bucket's boxes change as one";
        EXPECT_EQ(MaterialAt("Bucket/View/Handle"), AuthoredHandle.get()) << "a part of another material keeps it";
        EXPECT_EQ(MaterialAt("PlayArea/Wall"), AuthoredBox.get()) << "only the box of the play area changes";
    }

    // Created with the fixture, so they exist by the time SetUp() registers them.
    std::shared_ptr<Engine::Material> AuthoredBox = std::make_shared<Engine::Material>(Engine::Color::White());
    std::shared_ptr<Engine::Material> AuthoredBucket = std::make_shared<Engine::Material>(Engine::Color::Red());
    std::shared_ptr<Engine::Material> AuthoredHandle = std::make_shared<Engine::Material>(Engine::Color::Black());
};

TEST_F(ColorSchemeLevels, EachLoadedLevelWearsTheBoxAndBucketOfTheCurrentScheme) {
    // Only the first two schemes have a look, so level 2 loads under a scheme with no materials to
    // give.
    CreateManager(Config(ColorSchemeChangeLogic::ChangeWithLevelProgression, 1, {ColorSchemes::ColorScheme1, ColorSchemes::ColorScheme2}));
    ASSERT_NO_FATAL_FAILURE(Load(0));
    SCOPED_TRACE("level 0");
    ExpectLevelShows(Looks[0]->boxMaterial, Looks[0]->bucketMaterial);

    ASSERT_NO_FATAL_FAILURE(Load(1));
    SCOPED_TRACE("level 1");
    ExpectLevelShows(Looks[1]->boxMaterial, Looks[1]->bucketMaterial);

    ASSERT_NO_FATAL_FAILURE(Load(2));
    SCOPED_TRACE("level 2: its scheme has no look, the new level keeps what it was authored with");
    // The render settings would keep the previous look, but these are new objects from the
    // template, so they show the authored materials and not those of scheme 2.
    ExpectLevelShows(AuthoredBox, AuthoredBucket);
    EXPECT_TRUE(Log().EntriesAt(Engine::LogLevel::Error).empty());
}

TEST_F(ColorSchemeLevels, TheLevelOnScreenFollowsEveryLaterChange) {
    CreateManager(Config(ColorSchemeChangeLogic::ChangeWithLevelProgression, 1));
    ASSERT_NO_FATAL_FAILURE(Load(0));
    // Nothing is loaded again here: the same level object is repainted each time. From the second
    // change on, the bucket's boxes no longer have their authored material, yet they still have to
    // change together and leave the handle out.
    for (int level : {2, 1, 0}) {
        SCOPED_TRACE("scheme of level " + std::to_string(level));
        Round.Data->Level.SetValue(level);
        Round.World->LevelReloading.Execute();
        ExpectLevelShows(Looks[static_cast<size_t>(level)]->boxMaterial, Looks[static_cast<size_t>(level)]->bucketMaterial);
    }
}

TEST_F(ColorSchemeLevels, ALevelWithoutTheManagerKeepsItsAuthoredMaterials) {
    // Loading has to work with no manager registered, and the level then keeps its own materials.
    ASSERT_NO_FATAL_FAILURE(Load(0));
    ExpectLevelShows(AuthoredBox, AuthoredBucket);
    // The manager arrives later (a scene that enables it after the level): the level waits for it.
    CreateManager(Config(ColorSchemeChangeLogic::ChangeWithLevelProgression, 1));
    // The level picks up the manager some frames after it appears. No reload event is fired, so
    // the change can only come from the waiting level.
    StepFrames(2);
    ExpectLevelShows(Looks[0]->boxMaterial, Looks[0]->bucketMaterial);
}

} // namespace
} // namespace ColorSchemesTesting
