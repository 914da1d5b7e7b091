/*
 * Writes the saved level into a label, counted from 1 so that level 0 reads "LEVEL 1"; each show
 * starts a Bind that awaits the data manager and then subscribes.
 */
#include "game/UI/UIPLevelIndicator.h"

#include "framework/Core/ManagersCore/Managers.h"
#include "game/AppManagers/MData.h"

#include <fmt/format.h>

namespace Corvane::Tessaroid::UI {

using Ferrokit::Core::ManagersCore::Managers;

void UIPLevelIndicator::OnShowBegin() { Bind().Forget(); }

Async::Task<void> UIPLevelIndicator::Bind() {
    auto* data = co_await Managers::ResolveAsync<AppManagers::MData>();
    if (!data) co_return;
    ShowtimeDisposables().Add(data->Level.Subscribe([this](int level) {
        if (auto* label = _currentLevelText.Get()) label->SetText(fmt::format("LEVEL {0}", level + 1));
    }));
}

} // namespace Corvane::Tessaroid::UI
