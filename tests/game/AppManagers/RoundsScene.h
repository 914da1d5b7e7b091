#pragma once
#include "engine/Engine.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/DataTemplate.h"
#include "engine/input/Input.h"
#include "engine/rendering/Material.h"
#include "engine/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "framework/Core/UI/UIManager.h"
#include "framework/Core/UI/UIConfig.h"
#include "game/UI/UIWGameplay.h"
#include "support/SerializedFieldAccess.h"
#include "game/AppCore/AppParameters.h"
#include "game/Core/ObjectFromVoxels.h"
#include "game/DataContainers/LevelData.h"
#include "game/GameTypes.h"
#include "game/Services/GameReports.h"
#include "game/AppManagers/CameraRoundManagers.h"
#include "game/UI/UIRoot.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace RoundsTesting {

// Keeps every report the publisher services would get.
class RecordingReports final : public Corvane::Tessaroid::Services::IGameReportSink {
public:
    void GameStarted(int levelNumber) override { Started.push_back(levelNumber); }
    void GameEnded(int levelNumber, bool levelComplete, int score) override { Ended.emplace_back(levelNumber, levelComplete, score); }

    std::vector<int> Started;
    std::vector<std::tuple<int, bool, int>> Ended;
};

// The main scene's round managers with a level list of data templates, as the level files lay them
// out: a LevelData root over one target object of `voxels` voxels in a row (all of the one colour
// "rounds/red") and, optionally, a second object shown complete from the start.
class RoundsScene : public Testing::HeadlessFixture {
protected:
    static constexpr const char* kRedPath = "rounds/red";

    void SetUp() override {
        HeadlessFixture::SetUp();
        Corvane::Tessaroid::RegisterGameTypes();
        Red = std::make_shared<Engine::Material>(Engine::Color::Red());
        Engine::AssetDatabase::RegisterBuiltin(kRedPath, Red);
        Corvane::Tessaroid::Services::GameReports::SetSink(&Reports);
    }

    void TearDown() override {
        Corvane::Tessaroid::Services::GameReports::SetSink(nullptr);
        HeadlessFixture::TearDown();
    }

    // The app parameter first (it is created before the managers in the main scene), then the managers.
    void CreateManagers(bool loadLevelInMenu = false, const std::vector<std::shared_ptr<Engine::Template>>& moreScreens = {}) {
        Engine::GameObject::Create("AppParameters")->AddComponent<Corvane::Tessaroid::AppCore::AppParameters>(loadLevelInMenu);
        ASSERT_NO_FATAL_FAILURE(Round.Create());
        CreateScreens(moreScreens);
    }

    // The UI root with the one screen a round opens, bare of its parts: the round controller covers
    // the screen with fades and opens the gameplay window through the UI facade.
    static void CreateScreens(const std::vector<std::shared_ptr<Engine::Template>>& more = {}) {
        auto gameplay = std::make_shared<Engine::CodeTemplate>("UIWGameplay", [](Engine::GameObject& root) {
            root.AddComponent<Engine::UI::RectTransform>();
            root.AddComponent<Engine::UI::CanvasGroup>();
            root.AddComponent<Corvane::Tessaroid::UI::UIWGameplay>();
        });
        std::vector<std::pair<std::shared_ptr<Engine::Template>, bool>> entities{{gameplay, true}};
        for (const auto& entity : more) entities.push_back({entity, true});
        ScreensTesting::CreateUIRoot(std::move(entities));
    }

    Corvane::Tessaroid::Configs::LevelsConfig& Levels() { return *Round.Config->Levels(); }

    static std::shared_ptr<Engine::DataTemplate> LevelTemplate(const std::string& name, int voxels, bool withFinishedObject = false) {
        nlohmann::json children = nlohmann::json::array({Target("Target", voxels, false)});
        if (withFinishedObject) children.push_back(Target("Done", 2, true));
        nlohmann::json root = {{"name", name},
                               {"components", {{{"type", "Corvane.Tessaroid.DataContainers.LevelData"}}}},
                               {"children", children}};
        return std::make_shared<Engine::DataTemplate>("levels/" + name + ".json", root);
    }

    // `count` templates named "L0", "L1"... of `voxels` voxels each, as the level list.
    void SetLevelList(int count, int voxels = 3) {
        Levels().Levels.clear();
        for (int i = 0; i < count; ++i) Levels().Levels.push_back(LevelTemplate("L" + std::to_string(i), voxels));
    }

    Corvane::Tessaroid::DataContainers::LevelData* Current() {
        return Engine::RefCast<Corvane::Tessaroid::DataContainers::LevelData>(Round.World->CurrentLevel.Value()).Get();
    }
    std::string CurrentName() {
        auto* level = Current();
        return level ? level->GetGameObject().Name() : std::string("none");
    }
    // The level's own object to build (not the one finished at start).
    Corvane::Tessaroid::Core::ObjectFromVoxels* BuildTarget() {
        for (auto& object : Current()->ObjectsFromVoxels())
            if (object && !object->FinishedAtStart()) return object.Get();
        return nullptr;
    }
    // One accepted red cube for the target object.
    bool DeliverOne() { return BuildTarget()->GetClosest(Engine::Vector3(0.0f), Red) != nullptr; }

    // A key held for one frame, then released.
    void PressKey(Engine::KeyCode key) {
        Engine::Input::QueueKey(key, true);
        StepFrames(1);
        Engine::Input::QueueKey(key, false);
        StepFrames(1);
    }

    // LaunchRound until it completes; the level wires itself up over the frames after it.
    void Launch() {
        auto launch = Round.Game->LaunchRound();
        // Without the level behind the menu the launch covers the screen first (half a second).
        for (int frame = 0; frame < 60 && !launch.IsCompleted(); ++frame) StepFrames(1);
        ASSERT_TRUE(launch.IsCompleted());
        ASSERT_EQ(launch.Status(), Async::TaskStatus::Succeeded);
        StepFrames(3);
    }

    CameraTesting::RoundManagers Round;
    RecordingReports Reports;
    std::shared_ptr<Engine::Material> Red;

private:
    static nlohmann::json Target(const std::string& name, int voxels, bool finishedAtStart) {
        nlohmann::json row = nlohmann::json::array();
        for (int i = 0; i < voxels; ++i)
            row.push_back({{"name", "Voxel" + std::to_string(i)},
                           {"position", {i, 0, 0}},
                           {"components", {{{"type", "Engine.MeshRenderer"}, {"fields", {{"mesh", "builtin/Box"}}}}}}});
        nlohmann::json fields = {{"_finishedAtStart", finishedAtStart},
                                 {"_cubeColorInfos", {{{"colorMat", kRedPath}, {"percent", 100}}}}};
        return {{"name", name},
                {"components", {{{"type", "Corvane.Tessaroid.Core.ObjectFromVoxels"}, {"fields", fields}}}},
                {"children", {{{"name", "Voxels"}, {"components", {{{"type", "Engine.VoxelGroup"}}}}, {"children", row}}}}};
    }
};

} // namespace RoundsTesting
