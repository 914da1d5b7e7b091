#pragma once
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "game/AppManagers/CameraRoundManagers.h"
#include "game/Services/GameReports.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace Engine {
class DataTemplate;
class Material;
class Template;
} // namespace Engine
namespace Corvane::Tessaroid::Configs {
class LevelsConfig;
}
namespace Corvane::Tessaroid::Core {
class ObjectFromVoxels;
}
namespace Corvane::Tessaroid::DataContainers {
class LevelData;
}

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

    void SetUp() override;
    void TearDown() override;

    // The app parameter first (it is created before the managers in the main scene), then the managers.
    void CreateManagers(bool loadLevelInMenu = false, const std::vector<std::shared_ptr<Engine::Template>>& moreScreens = {});

    // The UI root with the one screen a round opens, bare of its parts: the round controller covers
    // the screen with fades and opens the gameplay window through the UI facade.
    static void CreateScreens(const std::vector<std::shared_ptr<Engine::Template>>& more = {});

    Corvane::Tessaroid::Configs::LevelsConfig& Levels();

    static std::shared_ptr<Engine::DataTemplate> LevelTemplate(const std::string& name, int voxels, bool withFinishedObject = false);

    // `count` templates named "L0", "L1"... of `voxels` voxels each, as the level list.
    void SetLevelList(int count, int voxels = 3);

    Corvane::Tessaroid::DataContainers::LevelData* Current();
    std::string CurrentName();
    // The level's own object to build (not the one finished at start).
    Corvane::Tessaroid::Core::ObjectFromVoxels* BuildTarget();
    // One accepted red cube for the target object.
    bool DeliverOne();

    // A key held for one frame, then released.
    void PressKey(Engine::KeyCode key);

    // LaunchRound until it completes; the level wires itself up over the frames after it.
    void Launch();

    CameraTesting::RoundManagers Round;
    RecordingReports Reports;
    std::shared_ptr<Engine::Material> Red;
};

} // namespace RoundsTesting
