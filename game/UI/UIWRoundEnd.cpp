#include "game/UI/UIWRoundEnd.h"

#include "framework/Core/ManagersCore/Managers.h"
#include "framework/Core/OperationsCore/Operations.h"
#include "game/AppManagers/MConfig.h"
#include "game/AppManagers/MData.h"
#include "game/AppOperations/OpenMainMenuOperation.h"

#include <fmt/format.h>

namespace Corvane::Tessaroid::UI {

using Ferrokit::Core::ManagersCore::Managers;

Async::Task<void> UIWRoundEnd::Open(bool victory) {
    _victory = victory;
    co_await UIWindow::Open();
}

Async::Task<void> UIWRoundEnd::OnCreation() {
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
    if (auto* win = _winVariant.Get()) win->SetActive(_victory);
    if (auto* lose = _loseVariant.Get()) lose->SetActive(!_victory);
    if (_data) {
        // After a win the level has been raised already: both cases show the level just played.
        const std::string level = fmt::format("LEVEL {0}", _victory ? _data->Level.Value() : _data->Level.Value() + 1);
        if (auto* label = _winLevelText.Get()) label->SetText(level);
        if (auto* label = _loseLevelText.Get()) label->SetText(level);
    }
    if (_victory && _config)
        if (auto* reward = _winRewardText.Get()) reward->SetText(fmt::format("+{0}", _config->Core()->rewardPerLvl));
}

void UIWRoundEnd::OnContinueButtonClick() { Continue().Forget(); }

Async::Task<void> UIWRoundEnd::Continue() {
    if (_victory && _data && _config) _data->Money.SetValue(_data->Money.Value() + _config->Core()->rewardPerLvl);
    co_await Ferrokit::Core::OperationsCore::Operations::Run<AppOperations::OpenMainMenuOperation>();
}

} // namespace Corvane::Tessaroid::UI
