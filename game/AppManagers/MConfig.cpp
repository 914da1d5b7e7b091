#include "game/AppManagers/MConfig.h"

#include "framework/Core/ManagersCore/Managers.h"
#include "game/AppManagers/MData.h"

namespace Corvane::Tessaroid::AppManagers {

MConfig::MConfig() = default;
MConfig::~MConfig() = default;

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
        return Async::CompletedTask();
    }
    // The saved values registered first: their bucket level must fit this price list.
    if (MData* data = Ferrokit::Core::ManagersCore::Managers::Resolve<MData>()) data->ClampBucketLevel(*_coreConfig);
    return Async::CompletedTask();
}

} // namespace Corvane::Tessaroid::AppManagers
