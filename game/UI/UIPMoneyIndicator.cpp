/*
 * Writes the saved money into a label as a bare number; each show starts a Bind that awaits the
 * data manager, and without one it ends with no subscription.
 */
#include "game/UI/UIPMoneyIndicator.h"

#include "framework/Core/ManagersCore/Managers.h"
#include "game/AppManagers/MData.h"

#include <fmt/format.h>

namespace Corvane::Tessaroid::UI {

using Ferrokit::Core::ManagersCore::Managers;

void UIPMoneyIndicator::OnShowBegin() { Bind().Forget(); }

Async::Task<void> UIPMoneyIndicator::Bind() {
    auto* data = co_await Managers::ResolveAsync<AppManagers::MData>();
    if (!data) co_return;
    ShowtimeDisposables().Add(data->Money.Subscribe([this](int money) {
        if (auto* label = _currentMoneyText.Get()) label->SetText(fmt::format("{0}", money));
    }));
}

} // namespace Corvane::Tessaroid::UI
