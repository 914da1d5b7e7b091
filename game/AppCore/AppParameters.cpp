/*
 * Awake writes the component's serialized choice into StartupChoices, and the static getter reads
 * it back from there.
 */
#include "game/AppCore/AppParameters.h"

#include "game/Configs/StartupChoices.h"

namespace Corvane::Tessaroid::AppCore {

bool AppParameters::LoadLevelInMenu() { return Configs::StartupChoices::LoadLevelInMenu(); }

void AppParameters::Awake() { Configs::StartupChoices::SetLoadLevelInMenu(_loadLevelInMenu); }

} // namespace Corvane::Tessaroid::AppCore
