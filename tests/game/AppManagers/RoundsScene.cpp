/*
 * Builds the scene the round tests run in: managers, a bare gameplay screen and level templates
 * written as JSON text. SetUp registers the game types, the red material and the report sink; a
 * test then calls CreateManagers, fills the level list and either loads a level or launches a
 * round. The red material ties the parts together: templates refer to it by path, and DeliverOne
 * hands in the same object as the colour of the cube.
 */
#include "RoundsScene.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/DataTemplate.h"
#include "engine/rendering/Material.h"
#include "engine/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/AppCore/AppParameters.h"
#include "game/Core/ObjectFromVoxels.h"
#include "game/DataContainers/LevelData.h"
#include "game/GameTypes.h"
#include "game/UI/UIRoot.h"
#include "game/UI/UIWGameplay.h"

#include <utility>

namespace RoundsTesting {

namespace {

// One target object of a level template, as JSON text: `voxels` voxels in a row, all of the colour
// at `colorPath`. The names are the fixture's own, so they need no escaping.
std::string RoundTargetJson(const std::string& name, int voxels, bool finishedAtStart, const char* colorPath) {
    // Voxel i sits at x = i, so two voxels give Voxel0 at 0 and Voxel1 at 1. The comma goes before
    // each entry but the first, as JSON allows none after the last.
    std::string row;
    for (int i = 0; i < voxels; ++i) {
        if (i > 0) row += ", ";
        row += R"({"name": "Voxel)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i) +
               R"(, 0, 0], "components": [{"type": "Engine.MeshRenderer", "fields": {"mesh": "builtin/Box"}}]})";
    }
    // A single colour entry with 100 percent, so the whole object takes cubes of one material.
    const std::string fields = std::string(R"({"_finishedAtStart": )") + (finishedAtStart ? "true" : "false") +
                               R"(, "_cubeColorInfos": [{"colorMat": ")" + colorPath + R"(", "percent": 100}]})";
    return R"({"name": ")" + name + R"(", "components": [{"type": "Corvane.Tessaroid.Core.ObjectFromVoxels", "fields": )" + fields +
           R"(}], "children": [{"name": "Voxels", "components": [{"type": "Engine.VoxelGroup"}], "children": [)" + row + "]}]}";
}

} // namespace

void RoundsScene::SetUp() {
    HeadlessFixture::SetUp();
    Corvane::Tessaroid::RegisterGameTypes();
    Red = std::make_shared<Engine::Material>(Engine::Color::Red());
    // Registered before a test can build a level, under the same path that RoundTargetJson writes
    // into colorMat.
    Engine::AssetDatabase::RegisterBuiltin(kRedPath, Red);
    Corvane::Tessaroid::Services::GameReports::SetSink(&Reports);
}

void RoundsScene::TearDown() {
    // The sink points at a member of this fixture, so it is taken out before the fixture is
    // destroyed; otherwise a later report would go through a dangling pointer.
    Corvane::Tessaroid::Services::GameReports::SetSink(nullptr);
    HeadlessFixture::TearDown();
}

void RoundsScene::CreateManagers(bool loadLevelInMenu, const std::vector<std::shared_ptr<Engine::Template>>& moreScreens) {
    Engine::GameObject::Create("AppParameters")->AddComponent<Corvane::Tessaroid::AppCore::AppParameters>(loadLevelInMenu);
    // A fatal failure while creating the managers returns here, so no screens are built on top of
    // half a setup. Callers need the same macro to notice it.
    ASSERT_NO_FATAL_FAILURE(Round.Create());
    CreateScreens(moreScreens);
}

void RoundsScene::CreateScreens(const std::vector<std::shared_ptr<Engine::Template>>& more) {
    auto gameplay = std::make_shared<Engine::CodeTemplate>("UIWGameplay", [](Engine::GameObject& root) {
        root.AddComponent<Engine::UI::RectTransform>();
        root.AddComponent<Engine::UI::CanvasGroup>();
        root.AddComponent<Corvane::Tessaroid::UI::UIWGameplay>();
    });
    // The gameplay screen goes first, followed by the caller's extra screens in their given order.
    std::vector<std::pair<std::shared_ptr<Engine::Template>, bool>> entities{{gameplay, true}};
    for (const auto& entity : more) entities.push_back({entity, true});
    ScreensTesting::CreateUIRoot(std::move(entities));
}

// Gives the live config of the managers, so Round.Create must have run. Changes made through the
// reference apply to the next level choice.
Corvane::Tessaroid::Configs::LevelsConfig& RoundsScene::Levels() { return *Round.Config->Levels(); }

std::shared_ptr<Engine::DataTemplate> RoundsScene::LevelTemplate(const std::string& name, int voxels, bool withFinishedObject) {
    std::string children = RoundTargetJson("Target", voxels, false, kRedPath);
    // With this flag the level gets a second object of two voxels. LevelTemplate("Level", 3, true)
    // thus holds five voxels, of which three are still to be filled.
    if (withFinishedObject) children += ", " + RoundTargetJson("Done", 2, true, kRedPath);
    const std::string text = R"({"name": ")" + name + R"(", "components": [{"type": "Corvane.Tessaroid.DataContainers.LevelData"}], )" +
                             R"("children": [)" + children + "]}";
    return Engine::DataTemplate::FromText("levels/" + name + ".json", text);
}

void RoundsScene::SetLevelList(int count, int voxels) {
    Levels().Levels.clear();
    // The number in the name equals the list index, so CurrentName() tells which entry was loaded.
    for (int i = 0; i < count; ++i) Levels().Levels.push_back(LevelTemplate("L" + std::to_string(i), voxels));
}

Corvane::Tessaroid::DataContainers::LevelData* RoundsScene::Current() {
    // May be null when no level is current; CurrentName turns that into "none", while BuildTarget
    // needs a loaded level.
    return Engine::RefCast<Corvane::Tessaroid::DataContainers::LevelData>(Round.World->CurrentLevel.Value()).Get();
}

std::string RoundsScene::CurrentName() {
    auto* level = Current();
    return level ? level->GetGameObject().Name() : std::string("none");
}

Corvane::Tessaroid::Core::ObjectFromVoxels* RoundsScene::BuildTarget() {
    // Skips references whose object is gone as well as the object finished at start, and takes the
    // first one left.
    for (auto& object : Current()->ObjectsFromVoxels())
        if (object && !object->FinishedAtStart()) return object.Get();
    return nullptr;
}

// Asks the target for its closest voxel to the origin that takes red. Null means that none was
// given, which makes the result false.
bool RoundsScene::DeliverOne() { return BuildTarget()->GetClosest(Engine::Vector3(0.0f), Red) != nullptr; }

void RoundsScene::PressKey(Engine::KeyCode key) {
    Engine::Input::QueueKey(key, true);
    // The press and the release each get a frame of their own, so one call moves time on by two
    // frames.
    StepFrames(1);
    Engine::Input::QueueKey(key, false);
    StepFrames(1);
}

void RoundsScene::Launch() {
    auto launch = Round.Game->LaunchRound();
    // Without the level behind the menu the launch covers the screen first (half a second).
    for (int frame = 0; frame < 60 && !launch.IsCompleted(); ++frame) StepFrames(1);
    ASSERT_TRUE(launch.IsCompleted());
    ASSERT_EQ(launch.Status(), Async::TaskStatus::Succeeded);
    StepFrames(3);
}

} // namespace RoundsTesting
