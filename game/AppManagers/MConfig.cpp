#include "game/AppManagers/MConfig.h"

namespace Corvane::Tessaroid::AppManagers {

Async::Task<void> MConfig::ManagerInitialization() {
    // Every missing asset is reported before giving up.
    bool failed = false;
    if (!_devConfig) {
        LogError("DevConfig is not stated");
        failed = true;
    }
    if (!_coreConfig) {
        LogError("CoreConfig is not stated");
        failed = true;
    }
    if (!_levelsConfig) {
        LogError("LevelsConfig is not stated");
        failed = true;
    }
    if (failed) {
        LogError("Couldn't initialize due to errors");
        AbortRegistration();
    }
    return Async::CompletedTask();
}

} // namespace Corvane::Tessaroid::AppManagers
