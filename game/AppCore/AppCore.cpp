#include "game/AppCore/AppCore.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/ResettableStatic.h"
#include "engine/ui/EventSystem.h"
#include "framework/Core/ECS/ESystems.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "framework/Core/OperationsCore/Operations.h"
#include "framework/Core/UI/UIM.h"
#include "game/AppCore/AppParameters.h"
#include "game/AppManagers/MWorld.h"
#include "game/AppOperations/PreloadOperation.h"
#include "game/UI/UIWMain.h"

#include <memory>

namespace Corvane::Tessaroid::AppCore {

using Ferrokit::Core::ManagersCore::Managers;
using Ferrokit::Core::UI::UIM;

namespace {
// One flag per engine: tests start many engines in one process.
Engine::ResettableStatic<std::shared_ptr<Rx::ReactiveProperty<bool>>> g_appInitialized;
} // namespace

Rx::ReactiveProperty<bool>& AppCore::AppInitialized() {
    auto& flag = *g_appInitialized;
    if (!flag) flag = std::make_shared<Rx::ReactiveProperty<bool>>(false);
    return *flag;
}

void AppCore::SetAppParameters() {
    Engine::Application::SetTargetFrameRate(60);
    if (!Engine::Application::IsDebugBuild()) {
        Engine::UI::EventSystem::SetMultiTouchEnabled(false);
        Engine::Debug::SetEnabled(false);
    }
}

void AppCore::Start() { StartUp().Forget(); }

Async::Task<void> AppCore::StartUp() {
    SetAppParameters();
    co_await Ferrokit::Core::OperationsCore::Operations::Run<AppOperations::PreloadOperation>();
    co_await Managers::AllManagersRegistration();
    co_await Ferrokit::Core::ECS::ESystems::AllSystemsInitialization();
    if (AppParameters::LoadLevelInMenu()) {
        // Without a world manager the menu opens over an empty play area: the registry has logged
        // the time-out, and a later round loads its level when it launches.
        if (AppManagers::MWorld* world = co_await Managers::ResolveAsync<AppManagers::MWorld>()) co_await world->LoadLevel();
    }
    AppInitialized().SetValue(true);
    co_await UIM::OpenWindow<UI::UIWMain>();
    // The loading screen still covers the menu and fades away over it (AppLoader); the fade under
    // it clears at once, so the menu is whole when it shows through.
    co_await UIM::FadeOut(0.0f);
    UIM::SetFadeColor(Engine::Color::Black());
}

} // namespace Corvane::Tessaroid::AppCore
