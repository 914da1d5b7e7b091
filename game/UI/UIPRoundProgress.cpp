/*
 * Drives the bar's fill from the game manager, which is resolved at creation and subscribed to at
 * each show.
 */
#include "game/UI/UIPRoundProgress.h"

#include "engine/GameObject.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "game/AppManagers/MGame.h"

namespace Corvane::Tessaroid::UI {

using Ferrokit::Core::ManagersCore::Managers;

Async::Task<void> UIPRoundProgress::OnCreation() {
    if (auto* text = _progressText.Get()) text->GetGameObject().SetActive(_withText);
    _game = co_await Managers::ResolveAsync<AppManagers::MGame>();
}

void UIPRoundProgress::OnShowBegin() {
    if (!_game) return;
    ShowtimeDisposables().Add(_game->RoundProgressPercent.Subscribe([this](int percent) {
        // The float divisor keeps the fraction: 45 gives 0.45, where a whole-number division would
        // give 0.
        if (auto* fill = _fillImage.Get()) fill->SetFillAmount(percent / 100.0f);
    }));
}

} // namespace Corvane::Tessaroid::UI
