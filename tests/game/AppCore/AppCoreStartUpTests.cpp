/*
 * Runs the app's start-up headless and checks when the main menu may open. BuildScene puts up the
 * managers, the operations and last the AppCore, after which the tests step frames and poll
 * MainShown(). A subscription to AppInitialized() notes which level was current at that moment,
 * which shows whether the level came first. The other tests hold start-up back with a manager that
 * never registers and watch it through the startup report.
 */
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/ui/RectTransform.h"
#include "framework/Core/ManagersCore/Manager.h"
#include "framework/Core/OperationsCore/Operations.h"
#include "framework/Core/UI/UIM.h"
#include "game/AppCore/AppCore.h"
#include "game/AppOperations/OpenMainMenuOperation.h"
#include "game/AppOperations/PreloadOperation.h"
#include "game/Autoplay/StartupReport.h"
#include "game/UI/UIWMain.h"
#include "game/AppManagers/RoundsScene.h"

namespace StartUpTesting {

// A manager whose configuration is missing: it is catalogued, never registered.
class MBroken : public Ferrokit::Core::ManagersCore::Manager<MBroken> {
protected:
    Async::Task<void> ManagerInitialization() override {
        // Giving up here leaves the manager unregistered, so whoever awaits it waits until the
        // time-out.
        AbortRegistration();
        co_return;
    }
};

} // namespace StartUpTesting

namespace {

using Corvane::Tessaroid::AppCore::AppCore;
using Corvane::Tessaroid::UI::UIWMain;
using Ferrokit::Core::UI::UIM;

// The main scene's start-up: the managers, the operations, the UI root with the main window, then
// the app core that brings them up.
class AppCoreStartUp : public RoundsTesting::RoundsScene {
protected:
    void BuildScene(bool loadLevelInMenu, bool withBrokenManager) {
        SetFrameStep(0.02);
        CreateManagers(loadLevelInMenu, {MainWindowTemplate()});
        SetLevelList(2);
        if (withBrokenManager) Engine::GameObject::Create("MBroken")->AddComponent<StartUpTesting::MBroken>();
        Engine::GameObject* operations = Engine::GameObject::Create("Operations");
        // The object is off while its three components are added, so that they come alive together
        // and not one before the others exist.
        operations->SetActive(false);
        operations->AddComponent<Corvane::Tessaroid::AppOperations::PreloadOperation>();
        operations->AddComponent<Corvane::Tessaroid::AppOperations::OpenMainMenuOperation>();
        operations->AddComponent<Ferrokit::Core::OperationsCore::Operations>();
        operations->SetActive(true);
        // Subscribed before AppCore is created, so that the change to true cannot be missed; a
        // false value is ignored.
        _initialised = AppCore::AppInitialized().Subscribe([this](bool done) {
            if (done) LevelWhenInitialised = CurrentName();
        });
        Engine::GameObject::Create("AppCore")->AddComponent<AppCore>();
    }

    void TearDown() override {
        // The callback captures this and reads CurrentName(), so it is cut off before the base
        // class takes the scene down. The pointer is null if BuildScene never ran.
        if (_initialised) _initialised->Dispose();
        RoundsScene::TearDown();
    }

    bool MainShown() {
        // A null result counts as not shown, and so does a window whose object or a parent is
        // switched off.
        auto* main = UIM::ResolveUIEntity<UIWMain>();
        return main && main->GetGameObject().ActiveInHierarchy();
    }

    static std::shared_ptr<Engine::Template> MainWindowTemplate() {
        return std::make_shared<Engine::CodeTemplate>("UIWMain", [](Engine::GameObject& root) {
            root.AddComponent<Engine::UI::RectTransform>();
            root.AddComponent<Engine::UI::CanvasGroup>();
            root.AddComponent<UIWMain>();
        });
    }

    // The starting text differs from "none", which stands for an initialised app without a level.
    std::string LevelWhenInitialised = "not initialised";

private:
    Rx::DisposablePtr _initialised;
};

struct StartUpCase {
    const char* name;
    bool loadLevelInMenu;
    const char* levelWhenInitialised;
};

class AppCoreStartUpModes : public AppCoreStartUp, public ::testing::WithParamInterface<StartUpCase> {};

TEST_P(AppCoreStartUpModes, TheAppIsInitialisedOnlyOnceTheLevelOfItsModeIsThereAndThenTheMenuOpens) {
    BuildScene(GetParam().loadLevelInMenu, false);
    // The cap of 100 frames, 2 s at this step, turns a start-up that hangs into a failed assertion
    // instead of an endless loop.
    for (int frame = 0; frame < 100 && !MainShown(); ++frame) StepFrames(1);
    ASSERT_TRUE(MainShown());
    EXPECT_TRUE(AppCore::AppInitialized().Value());
    EXPECT_EQ(LevelWhenInitialised, GetParam().levelWhenInitialised);
    EXPECT_EQ(Log().CountContaining(Engine::LogLevel::Error, ""), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, AppCoreStartUpModes,
                         ::testing::Values(StartUpCase{"LevelBehindTheMenu", true, "L0"}, StartUpCase{"LevelAtLaunch", false, "none"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppCoreStartUp, AManagerThatAbortsHoldsTheMenuBackForTheRegistrysThirtySeconds) {
    BuildScene(true, true);
    // 29 s and then 31 s lie on either side of the 30 s time-out, after which start-up goes on
    // without the broken manager.
    AdvanceSeconds(29.0);
    EXPECT_FALSE(MainShown());
    EXPECT_FALSE(AppCore::AppInitialized().Value());
    AdvanceSeconds(2.0);
    EXPECT_TRUE(MainShown());
    EXPECT_EQ(LevelWhenInitialised, "L0");
    EXPECT_EQ(Log().CountContaining(Engine::LogLevel::Error, "Awaiting for StartUpTesting.MBroken Manager timed out!"), 1);
}

// The probe of --report-startup watches from the first frame, while the loading scene is up and
// there is no UI manager yet: it writes nothing to the log meanwhile and quits once the menu shows.
TEST_F(AppCoreStartUp, TheStartUpReportWaitsForTheMenuWithoutAnErrorFromBeforeTheMainScene) {
    Engine::GameObject* probe = Engine::GameObject::Create("StartupReport");
    Engine::Object::DontDestroyOnLoad(probe);
    probe->AddComponent<Corvane::Tessaroid::Autoplay::StartupReport>();
    StepFrames(3); // the loading scene's frames
    BuildScene(false, false);
    for (int frame = 0; frame < 100 && !Engine::Application::IsQuitting(); ++frame) StepFrames(1);
    EXPECT_TRUE(Engine::Application::IsQuitting());
    EXPECT_TRUE(MainShown());
    EXPECT_EQ(Log().CountContaining(Engine::LogLevel::Error, ""), 0);
}

} // namespace
