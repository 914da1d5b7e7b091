#include "game/AppManagers/MData.h"

#include "framework/Core/ManagersCore/Managers.h"
#include "game/AppManagers/MConfig.h"

#include <limits>

namespace Corvane::Tessaroid::AppManagers {

MData::MData() = default;
MData::~MData() = default;

Async::Task<void> MData::ManagerInitialization() {
    constexpr int most = std::numeric_limits<int>::max();
    // Bound without flushing on change: the platform flushes the store itself. Values are clamped
    // to what the game can use: the level is shown as Level + 1, so it stops one below the largest.
    BindBoolRP(SoundEnabled, "SoundEnabled", true, false);
    BindBoolRP(VibrationEnabled, "VibrationEnabled", true, false);
    BindIntRP(Level, "Level", 0, false, 0, most - 1);
    BindIntRP(Money, "Money", 0, false, 0, most);
    BindBoolRP(TutorialCompleted, "TutorialCompleted", false, false);
    BindIntRP(GamesPlayed, "GamesPlayed", 0, false, 0, most);
    BindIntRP(RoundsPlayed, "RoundsPlayed", 0, false, 0, most);
    BindIntRP(WinsInARow, "WinsInARow", 0, false, 0, most);
    BindIntRP(LosesInARow, "LosesInARow", 0, false, 0, most);
    BindIntRP(BucketLevel, "BucketLevel", 0, false, 0, most);
    // The price list bounds the bucket level; whichever of the two managers registers second clamps it.
    if (MConfig* config = Ferrokit::Core::ManagersCore::Managers::Resolve<MConfig>(); config && config->Core())
        ClampBucketLevel(*config->Core());
    return Async::CompletedTask();
}

void MData::ClampBucketLevel(const Configs::CoreConfig& core) {
    // At most one past the last price: every upgrade bought.
    ClampToRange(BucketLevel, "BucketLevel", 0, static_cast<int>(core.bucketSizePrices.size()));
}

} // namespace Corvane::Tessaroid::AppManagers
