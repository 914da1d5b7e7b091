#pragma once
#include "framework/Modules/Data/DataManager.h"
#include "rx/ReactiveProperty.h"

namespace Corvane::Tessaroid::Configs {
class CoreConfig;
}

namespace Corvane::Tessaroid::AppManagers {

// The game's saved values. Keys, types and defaults are what earlier versions stored on devices,
// so they never change.
class MData : public Ferrokit::Modules::Data::DataManager<MData> {
public:
    // Out of line: making and destroying its members is compiled once, in MData.cpp, not in every
    // source that adds the component.
    MData();
    ~MData() override;

    Rx::ReactiveProperty<bool> SoundEnabled{true};
    Rx::ReactiveProperty<bool> VibrationEnabled{true};
    Rx::ReactiveProperty<int> Level{0};
    Rx::ReactiveProperty<int> Money{0};
    Rx::ReactiveProperty<bool> TutorialCompleted{false};
    Rx::ReactiveProperty<int> GamesPlayed{0};
    Rx::ReactiveProperty<int> RoundsPlayed{0};
    Rx::ReactiveProperty<int> WinsInARow{0};
    Rx::ReactiveProperty<int> LosesInARow{0};
    Rx::ReactiveProperty<int> BucketLevel{0};

    // Brings a saved bucket level into the range the price list allows, with a warning.
    void ClampBucketLevel(const Configs::CoreConfig& core);

protected:
    Async::Task<void> ManagerInitialization() override;
};

} // namespace Corvane::Tessaroid::AppManagers
