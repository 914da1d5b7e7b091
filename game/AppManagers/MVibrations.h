#pragma once
#include "game/Services/Vibrations.h"
#include "async/Task.h"
#include "engine/SerializedField.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/assets/Asset.h"
#include "framework/Core/ManagersCore/Manager.h"
#include "game/Configs/VibrationsConfig.h"
#include "game/Configs/VibrationsTypes.h"
#include "rx/ReactiveProperty.h"

#include <limits>
#include <memory>
#include <tuple>

namespace Corvane::Tessaroid::AppManagers {

// Plays short vibrations through the device's haptics, following the player's vibration setting,
// and pulses on every UI button click by itself.
class MVibrations : public Ferrokit::Core::ManagersCore::Manager<MVibrations>, public Services::IVibrationPlayer {
public:
    // Names this type to the Services::Vibrations facade, which lies below the managers and so cannot.
    MVibrations();
    // Follows the saved vibration setting once it arrives; until then nothing vibrates.
    Rx::ReactiveProperty<bool> VibrationsEnabled{false};

    // A custom entry always vibrates. A preset entry gives one short pulse, and only when the last
    // request (of either kind) was more than 11 ms of game time ago, so a burst of requests in one
    // frame gives one pulse.
    void PlayVibration(Configs::VibrationsTypes type) override;

    static constexpr auto SerializedFields() {
        using Engine::MakeField;
        return std::tuple{MakeField("_vibrationsConfig", &MVibrations::_vibrationsConfig),
                          MakeField("_enableLog", &MVibrations::_enableLog)};
    }

protected:
    Async::Task<void> ManagerInitialization() override;

private:
    std::shared_ptr<Configs::VibrationsConfig> _vibrationsConfig;
    bool _enableLog = false;
    // Game time of the last request, seconds. Before the first request there is none to be close to,
    // so the first preset pulses whenever it comes, also in the engine's very first frame.
    float _lastVibrationStartTime = -std::numeric_limits<float>::infinity();
};

} // namespace Corvane::Tessaroid::AppManagers
