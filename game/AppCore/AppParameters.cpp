#include "game/AppCore/AppParameters.h"

#include "engine/ResettableStatic.h"

namespace Corvane::Tessaroid::AppCore {
namespace {
Engine::ResettableStatic<bool> g_loadLevelInMenu(false);
}

bool AppParameters::LoadLevelInMenu() { return *g_loadLevelInMenu; }

void AppParameters::Awake() { *g_loadLevelInMenu = _loadLevelInMenu; }

} // namespace Corvane::Tessaroid::AppCore
