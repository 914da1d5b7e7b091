/*
 * Decides whether the developer keys answer, from a flag held for the engine run and the
 * registered MConfig.
 */
#include "game/AppManagers/DevKeys.h"

#include "engine/ResettableStatic.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "game/AppManagers/MConfig.h"

namespace Corvane::Tessaroid::AppManagers {
namespace {
Engine::ResettableStatic<bool> g_enabledForThisRun(false);
}

void DevKeys::EnableForThisRun() { *g_enabledForThisRun = true; }

bool DevKeys::Enabled() {
    // Tested first, so the switch works before MConfig is registered.
    if (*g_enabledForThisRun) return true;
    const auto* config = Ferrokit::Core::ManagersCore::Managers::Resolve<MConfig>();
    // A missing manager or development configuration reads as off.
    return config && config->Dev() && config->Dev()->EnableDevKeys;
}

} // namespace Corvane::Tessaroid::AppManagers
