#pragma once
#include "async/Task.h"
#include "engine/Ref.h"
#include "engine/SerializedField.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "framework/Utilities/MBWithLog.h"
#include "rx/CompositeDisposable.h"

namespace Corvane::Tessaroid::AppManagers {
class MConfig;
class MData;
} // namespace Corvane::Tessaroid::AppManagers

namespace Corvane::Tessaroid::UI {

// The gameplay window's bucket upgrade: shows the next size and its price, is pressable only while
// the player can afford it, and hides itself when no upgrade is left. It binds once, at creation, and
// keeps its bindings for as long as the gameplay window lives.
class UIBucketUpgradeBtn : public Ferrokit::Utilities::MBWithLog {
public:
    static constexpr double PressThrottleSeconds = 0.5;

    void SetInteractable(bool state);
    int CurrentPrice() const { return _currPrice; }
    Engine::UI::Button* UpgradeButton() const { return _upgradeBtn.Get(); }

    static constexpr auto SerializedFields() {
        return std::tuple{Engine::MakeField("_cg", &UIBucketUpgradeBtn::_cg),
                          Engine::MakeField("_upgradeBtn", &UIBucketUpgradeBtn::_upgradeBtn),
                          Engine::MakeField("_upgradePriceTxt", &UIBucketUpgradeBtn::_upgradePriceTxt),
                          Engine::MakeField("_lvlTxt", &UIBucketUpgradeBtn::_lvlTxt)};
    }

protected:
    void Awake() override;
    void OnDestroy() override { _lifetimeDisposables.Clear(); }

private:
    Async::Task<void> Bind();
    void ShowLevel(int level);
    Async::Task<void> Buy();
    int PriceCount() const;

    Engine::Ref<Engine::UI::CanvasGroup> _cg;
    Engine::Ref<Engine::UI::Button> _upgradeBtn;
    Engine::Ref<Engine::UI::TextLabel> _upgradePriceTxt;
    Engine::Ref<Engine::UI::TextLabel> _lvlTxt;
    Engine::Ref<AppManagers::MData> _data;
    Engine::Ref<AppManagers::MConfig> _config;
    int _currPrice = 0;
    Rx::CompositeDisposable _lifetimeDisposables;
};

} // namespace Corvane::Tessaroid::UI
