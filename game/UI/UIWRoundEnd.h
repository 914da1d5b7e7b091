#pragma once
#include "async/Task.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/SerializedField.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "framework/Core/UI/UIWindow.h"
#include "rx/IDisposable.h"

namespace Corvane::Tessaroid::AppManagers {
class MConfig;
class MData;
} // namespace Corvane::Tessaroid::AppManagers

namespace Corvane::Tessaroid::UI {

// Closes every round: the level just played, won or lost, the reward of a win, and the continue
// button that pays it and goes back to the main menu.
class UIWRoundEnd : public Ferrokit::Core::UI::UIWindow {
public:
    Async::Task<void> Open(bool victory);
    Async::Task<void> OnCreation() override;
    void OnShowBegin() override;
    void OnContinueButtonClick();

    bool Victory() const { return _victory; }
    Engine::UI::Button* ContinueButton() const { return _continueButton.Get(); }

    static constexpr auto SerializedFields() {
        return std::tuple_cat(UIWindow::SerializedFields(),
                              std::tuple{Engine::MakeField("_winVariant", &UIWRoundEnd::_winVariant),
                                         Engine::MakeField("_loseVariant", &UIWRoundEnd::_loseVariant),
                                         Engine::MakeField("_winLevelText", &UIWRoundEnd::_winLevelText),
                                         Engine::MakeField("_loseLevelText", &UIWRoundEnd::_loseLevelText),
                                         Engine::MakeField("_winRewardText", &UIWRoundEnd::_winRewardText),
                                         Engine::MakeField("_continueButton", &UIWRoundEnd::_continueButton)});
    }

protected:
    void OnDestroy() override;

private:
    Async::Task<void> Continue();

    Engine::Ref<Engine::GameObject> _winVariant;
    Engine::Ref<Engine::GameObject> _loseVariant;
    Engine::Ref<Engine::UI::TextLabel> _winLevelText;
    Engine::Ref<Engine::UI::TextLabel> _loseLevelText;
    Engine::Ref<Engine::UI::TextLabel> _winRewardText;
    Engine::Ref<Engine::UI::Button> _continueButton;
    Engine::Ref<AppManagers::MData> _data;
    Engine::Ref<AppManagers::MConfig> _config;
    bool _victory = false;
    Rx::DisposablePtr _continueBinding;
};

} // namespace Corvane::Tessaroid::UI
