#include "game/AppManagers/MVibrations.h"

#include "game/Services/Vibrations.h"

#include "engine/EnumInfo.h"
#include "engine/Runtime.h"
#include "engine/haptics/HapticsSystem.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "framework/Core/UI/UIManager.h"
#include "game/AppManagers/MData.h"

#include <fmt/format.h>

namespace Corvane::Tessaroid::AppManagers {

MVibrations::MVibrations() { Services::Vibrations::SetManagerType(typeid(MVibrations)); }

using Ferrokit::Core::ManagersCore::Managers;
using Ferrokit::Core::UI::Manager::UIManager;

namespace {
// Presets have no pattern of their own yet: every one is this pulse.
constexpr float kPresetSeconds = 0.010f;
constexpr float kPresetAmplitude = 10.0f;
// Two presets closer than this are one pulse.
constexpr double kPresetGapSeconds = 0.011;
} // namespace

void MVibrations::PlayVibration(Configs::VibrationsTypes type) {
    if (!VibrationsEnabled.Value()) return;
    const Configs::VibrationParameters* parameters = _vibrationsConfig ? _vibrationsConfig->Vibrations.Find(type) : nullptr;
    if (!parameters) {
        LogError(fmt::format("{0} vibration is missing", Engine::EnumName(type)));
        return;
    }
    // Frame start time, also inside a physics step: every request of one frame sees the same time.
    const double now = Engine::Runtime::Current().FrameTime();
    if (parameters->UseCustom) {
        Engine::HapticsSystem::Current().Vibrate(static_cast<float>(parameters->Duration) / 1000.0f,
                                                 static_cast<float>(parameters->Strength));
    } else if (now - static_cast<double>(_lastVibrationStartTime) > kPresetGapSeconds) {
        Engine::HapticsSystem::Current().Vibrate(kPresetSeconds, kPresetAmplitude);
    }
    // Also when the pulse was skipped: requests that keep coming close together keep being skipped.
    _lastVibrationStartTime = static_cast<float>(now);
    if (_enableLog) Log(fmt::format("Played {0} vibration", Engine::EnumName(type)));
}

Async::Task<void> MVibrations::ManagerInitialization() {
    if (!_vibrationsConfig) {
        LogError("VibrationsConfig is not stated");
        LogError("Couldn't initialize due to errors");
        AbortRegistration();
        co_return;
    }
    // The registry reports a manager that never comes; vibrations then stay off.
    if (MData* data = co_await Managers::ResolveAsync<MData>()) {
        if (!IsActiveAndEnabled()) co_return;
        LifetimeDisposables.Add(data->VibrationEnabled.Subscribe([this](bool enabled) { VibrationsEnabled.SetValue(enabled); }));
    }
    if (UIManager* ui = co_await Managers::ResolveAsync<UIManager>()) {
        if (!IsActiveAndEnabled()) co_return;
        LifetimeDisposables.Add(
            ui->UiButtonClicked.Subscribe([this](Rx::Unit) { PlayVibration(Configs::VibrationsTypes::UIButtonClick); }));
    }
}

} // namespace Corvane::Tessaroid::AppManagers
