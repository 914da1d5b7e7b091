#pragma once
#include "engine/SerializedField.h"
#include "framework/Utilities/MBWithLog.h"

namespace Corvane::Tessaroid::AppCore {

// Carries the build's choice of loading the current level behind the main menu into an app-wide
// flag (Configs::StartupChoices, which the game reads). Only this behaviour writes the flag, once,
// when it is created.
class AppParameters : public Ferrokit::Utilities::MBWithLog {
public:
    explicit AppParameters(bool loadLevelInMenu = false) : _loadLevelInMenu(loadLevelInMenu) {}

    // False until the main scene's AppParameters is created; the build's choice from then on.
    static bool LoadLevelInMenu();

    static constexpr auto SerializedFields() {
        return std::tuple{Engine::MakeField("_loadLevelInMenu", &AppParameters::_loadLevelInMenu)};
    }

protected:
    void Awake() override;

private:
    bool _loadLevelInMenu;
};

} // namespace Corvane::Tessaroid::AppCore
