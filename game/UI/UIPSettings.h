#pragma once
#include "async/Task.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SerializedField.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/Core/UI/UIWindowDependentPanel.h"
#include "rx/CompositeDisposable.h"

#include <tuple>

namespace Corvane::Tessaroid::AppManagers {
class MData;
}

namespace Corvane::Tessaroid::UI {

// The settings of the game's own UI: a gear that folds out a sound toggle, a vibration toggle, a
// rate-us button and an info button that opens the view kit's settings popup (terms of use,
// privacy policy). The toggles write the saved settings, which the sound and vibration managers
// follow; the icons take the enabled or disabled colour of their setting.
class UIPSettings : public Ferrokit::Core::UI::UIWindowDependentPanel {
public:
    Async::Task<void> OnCreation() override;
    void OnShowBegin() override;
    void OnShowEnd() override;

    bool IsOpened() const { return _isOpened; }
    Engine::UI::Button* SettingsButton() const { return _settingsButton.Get(); }
    Engine::UI::Button* SoundButton() const { return _soundButton.Get(); }
    Engine::UI::Button* VibrationButton() const { return _vibrationButton.Get(); }
    Engine::UI::Button* RateUsButton() const { return _rateUsButton.Get(); }
    Engine::UI::Button* InfoButton() const { return _infoButton.Get(); }
    Engine::UI::Image* SoundIcon() const { return _soundIcon.Get(); }
    Engine::UI::Image* VibrationIcon() const { return _vibrationIcon.Get(); }
    Engine::GameObject* OpenedPart() const { return _openedPart.Get(); }

    static constexpr auto SerializedFields() {
        using Engine::MakeField;
        return std::tuple{MakeField("_settingsButton", &UIPSettings::_settingsButton), MakeField("_openedPart", &UIPSettings::_openedPart),
                          MakeField("_soundButton", &UIPSettings::_soundButton), MakeField("_soundIcon", &UIPSettings::_soundIcon),
                          MakeField("_vibrationButton", &UIPSettings::_vibrationButton),
                          MakeField("_vibrationIcon", &UIPSettings::_vibrationIcon), MakeField("_rateUsButton", &UIPSettings::_rateUsButton),
                          MakeField("_infoButton", &UIPSettings::_infoButton),
                          MakeField("_enabledIconColor", &UIPSettings::_enabledIconColor),
                          MakeField("_disabledIconColor", &UIPSettings::_disabledIconColor)};
    }

protected:
    void OnDestroy() override;

private:
    void SetOpened(bool opened);
    void Paint(Engine::UI::Image* icon, bool enabled) const;
    // Opens the view kit's settings popup (the "info" page with the terms and the privacy policy).
    static void ShowInfo();

    Engine::Ref<Engine::UI::Button> _settingsButton;
    Engine::Ref<Engine::GameObject> _openedPart;
    Engine::Ref<Engine::UI::Button> _soundButton; // may be missing
    Engine::Ref<Engine::UI::Image> _soundIcon;
    Engine::Ref<Engine::UI::Button> _vibrationButton;
    Engine::Ref<Engine::UI::Image> _vibrationIcon;
    Engine::Ref<Engine::UI::Button> _rateUsButton;
    Engine::Ref<Engine::UI::Button> _infoButton; // may be missing
    Engine::Color _enabledIconColor = Engine::Color::White();
    Engine::Color _disabledIconColor{0.55f, 0.58f, 0.66f, 0.6f};
    Engine::Ref<AppManagers::MData> _data;
    bool _isOpened = false;
    // The icon colours follow the settings for the panel's whole life.
    Rx::CompositeDisposable _settingsSubscriptions;
};

} // namespace Corvane::Tessaroid::UI
