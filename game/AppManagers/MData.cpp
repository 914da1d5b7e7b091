#include "game/AppManagers/MData.h"

namespace Corvane::Tessaroid::AppManagers {

Async::Task<void> MData::ManagerInitialization() {
    // Bound without flushing on change: the platform flushes the store itself.
    BindBoolRP(SoundEnabled, "SoundEnabled", true, false);
    BindBoolRP(VibrationEnabled, "VibrationEnabled", true, false);
    BindIntRP(Level, "Level", 0, false);
    BindIntRP(Money, "Money", 0, false);
    BindBoolRP(TutorialCompleted, "TutorialCompleted", false, false);
    BindIntRP(GamesPlayed, "GamesPlayed", 0, false);
    BindIntRP(RoundsPlayed, "RoundsPlayed", 0, false);
    BindIntRP(WinsInARow, "WinsInARow", 0, false);
    BindIntRP(LosesInARow, "LosesInARow", 0, false);
    BindIntRP(BucketLevel, "BucketLevel", 0, false);
    return Async::CompletedTask();
}

} // namespace Corvane::Tessaroid::AppManagers
