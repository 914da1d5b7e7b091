#include "game/Configs/StartupChoices.h"

#include "engine/ResettableStatic.h"

namespace Corvane::Tessaroid::Configs {
namespace {
// One value per engine: tests start many engines in one process.
Engine::ResettableStatic<bool> g_loadLevelInMenu(false);
} // namespace

bool StartupChoices::LoadLevelInMenu() { return *g_loadLevelInMenu; }

void StartupChoices::SetLoadLevelInMenu(bool value) { *g_loadLevelInMenu = value; }

} // namespace Corvane::Tessaroid::Configs
