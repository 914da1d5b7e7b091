/*
 * Wires the settings panel with two lifetimes. At creation the icon colours are bound to the saved
 * settings, in a bag that is cleared on destruction; at each show the panel is folded in and the
 * clicks are bound in the showtime bag. A toggle's click only writes the setting, and the
 * subscription repaints the icon, so a change made elsewhere shows as well.
 */
#include "game/UI/UIPSettings.h"

#include "engine/Object.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "framework/Core/OperationsCore/Operations.h"
#include "game/AppManagers/MData.h"
#include "game/AppOperations/ShowRateUsOperation.h"
#include "viewkit/HyperCasual/UIManager.h"

namespace Corvane::Tessaroid::UI {

using Ferrokit::Core::ManagersCore::Managers;

Async::Task<void> UIPSettings::OnCreation() {
    _data = co_await Managers::ResolveAsync<AppManagers::MData>();
    AppManagers::MData* data = _data.Get();
    if (!data) co_return;
    // Without a sound button the sound setting is not followed at all; vibration is, and Paint
    // skips a missing icon.
    if (_soundButton)
        _settingsSubscriptions.Add(data->SoundEnabled.Subscribe([this](bool enabled) { Paint(_soundIcon.Get(), enabled); }));
    _settingsSubscriptions.Add(data->VibrationEnabled.Subscribe([this](bool enabled) { Paint(_vibrationIcon.Get(), enabled); }));
}

void UIPSettings::OnDestroy() {
    // These handlers capture this panel, so they are dropped before the base class tears down.
    _settingsSubscriptions.Clear();
    UIWindowDependentPanel::OnDestroy();
}

void UIPSettings::Paint(Engine::UI::Image* icon, bool enabled) const {
    if (icon) icon->SetColor(enabled ? _enabledIconColor : _disabledIconColor);
}

void UIPSettings::OnShowBegin() { SetOpened(false); }

void UIPSettings::SetOpened(bool opened) {
    _isOpened = opened;
    if (auto* part = _openedPart.Get()) part->SetActive(opened);
}

// Each button is optional: a missing one is skipped and the others still work.
void UIPSettings::OnShowEnd() {
    Rx::CompositeDisposable& bag = ShowtimeDisposables();
    if (auto* button = _settingsButton.Get()) bag.Add(button->OnClick().Subscribe([this](Rx::Unit) { SetOpened(!_isOpened); }));
    if (auto* button = _soundButton.Get())
        bag.Add(button->OnClick().Subscribe([this](Rx::Unit) {
            // The manager is looked up at the click, so a click before it has been resolved does
            // nothing.
            if (AppManagers::MData* data = _data.Get()) data->SoundEnabled.SetValue(!data->SoundEnabled.Value());
        }));
    if (auto* button = _vibrationButton.Get())
        bag.Add(button->OnClick().Subscribe([this](Rx::Unit) {
            if (AppManagers::MData* data = _data.Get()) data->VibrationEnabled.SetValue(!data->VibrationEnabled.Value());
        }));
    if (auto* button = _rateUsButton.Get())
        bag.Add(button->OnClick().Subscribe([](Rx::Unit) {
            Ferrokit::Core::OperationsCore::Operations::Run<AppOperations::ShowRateUsOperation>().Forget();
        }));
    if (auto* button = _infoButton.Get()) bag.Add(button->OnClick().Subscribe([](Rx::Unit) { ShowInfo(); }));
}

void UIPSettings::ShowInfo() {
    // With no such manager in the scene the click has no effect.
    if (auto* kit = Engine::Object::FindObjectOfType<FrameworkUI::HyperCasual::UIManager>()) kit->ShowSettings();
}

} // namespace Corvane::Tessaroid::UI
