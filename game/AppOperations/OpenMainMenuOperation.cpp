#include "game/AppOperations/OpenMainMenuOperation.h"

#include "async/WhenAll.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "framework/Core/UI/UIM.h"
#include "game/Configs/StartupChoices.h"
#include "game/AppManagers/GameWindows.h"
#include "game/AppManagers/MWorld.h"

namespace Corvane::Tessaroid::AppOperations {

using Ferrokit::Core::ManagersCore::Managers;
using Ferrokit::Core::UI::UIM;

namespace {
Async::Task<void> OpenMainWindow() {
    const auto mainMenu = AppManagers::GameWindows::MainMenu();
    return mainMenu ? UIM::OpenWindow(*mainMenu) : Async::CompletedTask();
}
} // namespace

Async::Task<void> OpenMainMenuOperation::Run() {
    if (!Configs::StartupChoices::LoadLevelInMenu()) {
        co_await OpenMainWindow();
        co_return;
    }
    AppManagers::MWorld* world = co_await Managers::ResolveAsync<AppManagers::MWorld>();
    // Without a world manager there is no level to put behind the menu; the menu still opens, so the
    // player is never left on the round-end window (the registry has logged the time-out).
    if (!world || world->LevelLoaded.Value()) {
        co_await OpenMainWindow();
        co_return;
    }
    co_await UIM::Fade(0.5f);
    co_await world->LoadLevel();
    co_await Async::WhenAll(OpenMainWindow(), UIM::FadeOut(0.5f));
}

} // namespace Corvane::Tessaroid::AppOperations
