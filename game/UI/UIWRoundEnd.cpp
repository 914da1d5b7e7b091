/*
 * Shows the result of a round and takes the player back to the main menu. Open stores the result,
 * OnShowBegin fills the matching variant from it and from the data and config managers that
 * OnCreation resolved, and a press on the continue button runs Continue. After a win, Continue
 * pays the reward, starts the coins and waits for them to land before it opens the menu. The
 * _continuing flag ties these steps together, so that one press pays once while the window is
 * still up.
 */
#include "game/UI/UIWRoundEnd.h"

#include "async/Awaitables.h"
#include "framework/Utilities/SaturatingAdd.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "framework/Core/OperationsCore/Operations.h"
#include "game/AppManagers/MConfig.h"
#include "game/AppManagers/MData.h"
#include "game/AppOperations/OpenMainMenuOperation.h"
#include "framework/Core/UI/UIM.h"
#include "game/UI/UICoinsFlight.h"
#include "game/UI/UIPMoneyIndicator.h"
#include "viewkit/UIBaseView.h"
#include "viewkit/UIViewTransition.h"

#include <fmt/format.h>

namespace Corvane::Tessaroid::UI {

using Ferrokit::Core::ManagersCore::Managers;

Async::Task<void> UIWRoundEnd::Open(bool victory) {
    // Stored before the base class opens the window, because OnShowBegin chooses the variant and
    // the level number by it.
    _victory = victory;
    co_await UIWindow::Open();
}

Async::Task<void> UIWRoundEnd::OnCreation() {
    // The view transition among the descendants, with its view: a view outside any screen of the
    // view kit, initialised here as a screen would.
    if (auto* transition = GetComponentInChildren<FrameworkUI::UIViewTransition>(true)) {
        _viewTransition = transition;
        if (auto* view = transition->GetComponent<FrameworkUI::UIBaseView>()) view->Initialize(nullptr);
    }
    if (auto* button = _continueButton.Get())
        _continueBinding = button->OnClick().Subscribe([this](Rx::Unit) { OnContinueButtonClick(); });
    _data = co_await Managers::ResolveAsync<AppManagers::MData>();
    _config = co_await Managers::ResolveAsync<AppManagers::MConfig>();
}

void UIWRoundEnd::OnDestroy() {
    if (_continueBinding) _continueBinding->Dispose();
    UIWindow::OnDestroy();
}

void UIWRoundEnd::OnShowBegin() {
    // The window is reused from round to round, so each show begins ready for a new press.
    _continuing = false;
    if (auto* win = _winVariant.Get()) win->SetActive(_victory);
    if (auto* lose = _loseVariant.Get()) lose->SetActive(!_victory);
    // A stored level of 5 reads LEVEL 5 after a win and LEVEL 6 after a loss.
    if (_data) {
        // After a win the level has been raised already: both cases show the level just played.
        const std::string level = fmt::format("LEVEL {0}", _victory ? _data->Level.Value() : _data->Level.Value() + 1);
        if (auto* label = _winLevelText.Get()) label->SetText(level);
        if (auto* label = _loseLevelText.Get()) label->SetText(level);
    }
    if (auto* transition = _viewTransition.Get()) transition->Show();
    if (_victory && _config)
        if (auto* reward = _winRewardText.Get()) reward->SetText(fmt::format("+{0}", _config->Core()->rewardPerLvl));
}

FrameworkUI::UIViewTransition* UIWRoundEnd::ViewTransition() const { return _viewTransition.Get(); }

void UIWRoundEnd::OnContinueButtonClick() { Continue().Forget(); }

Async::Task<void> UIWRoundEnd::Continue() {
    // The window stays up while the coins fly: a press in that time belongs to this continue.
    if (_continuing) co_return;
    // Set before the first co_await, so a second press during the flight finds it and returns
    // without paying.
    _continuing = true;
    float landing = 0.0f;
    if (_victory && _data && _config) {
        // The money is added before any waiting, so the payment doesn't depend on the coins being
        // able to fly.
        _data->Money.SetValue(Ferrokit::Utilities::SaturatingAdd(_data->Money.Value(), _config->Core()->rewardPerLvl));
        landing = FlyRewardCoins();
    }
    try {
        // A landing time of 0, after a loss or when no coins fly, goes straight to the menu.
        if (landing > 0.0f) co_await Async::Delay(landing);
        co_await Ferrokit::Core::OperationsCore::Operations::Run<AppOperations::OpenMainMenuOperation>();
    } catch (...) {
        _continuing = false;
        throw;
    }
    _continuing = false;
}

float UIWRoundEnd::FlyRewardCoins() {
    auto* flight = Engine::Object::FindObjectOfType<UICoinsFlight>(true);
    auto* money = Ferrokit::Core::UI::UIM::ResolveUIEntity<UIPMoneyIndicator>();
    Engine::UI::RectTransform* from = _rewardCoin.Get();
    Engine::UI::RectTransform* to = money ? money->CoinIcon() : nullptr;
    // Both ends must be active in the hierarchy, since the coins fly from one to the other;
    // otherwise Continue gets 0 and doesn't wait.
    if (!flight || !from || !to || !from->GetGameObject().ActiveInHierarchy() || !to->GetGameObject().ActiveInHierarchy()) return 0.0f;
    return flight->Fly(*from, *to) ? flight->FlightDuration() : 0.0f;
}

} // namespace Corvane::Tessaroid::UI
