#pragma once
#include "async/Task.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/SerializedField.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "framework/Core/UI/UIWindow.h"
#include "game/AppManagers/GameWindows.h"
#include "rx/IDisposable.h"

namespace Corvane::Tessaroid::AppManagers {
class MConfig;
class MData;
} // namespace Corvane::Tessaroid::AppManagers

namespace Corvane::FrameworkUI {
class UIViewTransition;
}

namespace Corvane::Tessaroid::UI {

// Closes every round: the level just played, won or lost, the reward of a win, and the continue
// button that pays it and goes back to the main menu. A view transition of the view kit among its
// descendants plays its show each time the window shows. Continue after a win pays the reward, which
// flies as coins to the money indicator; the main menu opens once they have landed.
class UIWRoundEnd : public Ferrokit::Core::UI::UIWindow, public AppManagers::IRoundEndWindow {
public:
    Async::Task<void> Open(bool victory) override;
    Async::Task<void> OnCreation() override;
    void OnShowBegin() override;
    void OnContinueButtonClick();

    bool Victory() const { return _victory; }
    Engine::UI::Button* ContinueButton() const { return _continueButton.Get(); }
    FrameworkUI::UIViewTransition* ViewTransition() const;

    static constexpr auto SerializedFields() {
        return std::tuple_cat(UIWindow::SerializedFields(),
                              std::tuple{Engine::MakeField("_winVariant", &UIWRoundEnd::_winVariant),
                                         Engine::MakeField("_loseVariant", &UIWRoundEnd::_loseVariant),
                                         Engine::MakeField("_winLevelText", &UIWRoundEnd::_winLevelText),
                                         Engine::MakeField("_loseLevelText", &UIWRoundEnd::_loseLevelText),
                                         Engine::MakeField("_winRewardText", &UIWRoundEnd::_winRewardText),
                                         Engine::MakeField("_continueButton", &UIWRoundEnd::_continueButton),
                                         Engine::MakeField("_rewardCoin", &UIWRoundEnd::_rewardCoin)});
    }

protected:
    void OnDestroy() override;

private:
    Async::Task<void> Continue();
    // Starts the reward's coins towards the money indicator; the seconds until they land, 0 when none fly.
    float FlyRewardCoins();

    Engine::Ref<Engine::GameObject> _winVariant;
    Engine::Ref<Engine::GameObject> _loseVariant;
    Engine::Ref<Engine::UI::TextLabel> _winLevelText;
    Engine::Ref<Engine::UI::TextLabel> _loseLevelText;
    Engine::Ref<Engine::UI::TextLabel> _winRewardText;
    Engine::Ref<Engine::UI::Button> _continueButton;
    Engine::Ref<Engine::UI::RectTransform> _rewardCoin; // where the reward's coins take off; may be missing
    Engine::Ref<FrameworkUI::UIViewTransition> _viewTransition;
    Engine::Ref<AppManagers::MData> _data;
    Engine::Ref<AppManagers::MConfig> _config;
    bool _victory = false;
    bool _continuing = false; // from a continue press until the main menu is opened
    Rx::DisposablePtr _continueBinding;
};

} // namespace Corvane::Tessaroid::UI
