#include "game/Autoplay/StartupReport.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "framework/Core/UI/UIManager.h"
#include "framework/Core/UI/UIM.h"
#include "game/AppCore/AppCore.h"
#include "game/AppCore/AppLoader.h"
#include "game/UI/UIWMain.h"

#include <cstdio>

namespace Corvane::Tessaroid::Autoplay {

void StartupReport::Update() {
    // The menu opens only after the app is initialised. Before that there may be no UI
    // manager yet (the loading scene's frames), and the facade would log every frame that it is missing.
    if (!AppCore::AppCore::AppInitialized().Value()) return;
    auto* menu = Ferrokit::Core::UI::UIM::ResolveUIEntity<UI::UIWMain>();
    if (!menu || !menu->GetGameObject().ActiveInHierarchy()) return;
    // Fully visible: the loading screen has faded away and gone, and so has the fade over the menu.
    if (Engine::Object::FindObjectOfType<AppCore::AppLoader>()) return;
    const auto* manager = Ferrokit::Core::ManagersCore::Managers::Resolve<Ferrokit::Core::UI::Manager::UIManager>();
    if (manager && manager->FadeAlpha() > 0.0f) return;
    const double milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _processStart).count();
    std::printf("Main menu shown after %.1f ms of wall time (frame %d, %.2f s of game time)\n", milliseconds, Engine::Time::FrameCount(),
                Engine::Time::Now());
    std::fflush(stdout);
    SetEnabled(false);
    Engine::Application::Quit();
}

} // namespace Corvane::Tessaroid::Autoplay
