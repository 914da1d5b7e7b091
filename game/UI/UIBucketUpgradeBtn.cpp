/*
 * Ties the upgrade button to the saved money and bucket level. Bind waits for both managers before
 * it subscribes, because ShowLevel and the money handler use them unchecked. A level change
 * refreshes price, label and state, while a money change only decides again whether the button can
 * be pressed. Buy writes to the same two values, so its results reach the screen through these
 * subscriptions.
 */
#include "game/UI/UIBucketUpgradeBtn.h"

#include "async/Awaitables.h"
#include "engine/GameObject.h"
#include "framework/Core/Extensions/IObservableExtension.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "game/AppManagers/MConfig.h"
#include "game/AppManagers/MData.h"

#include <fmt/format.h>

namespace Corvane::Tessaroid::UI {

using Ferrokit::Core::ManagersCore::Managers;

void UIBucketUpgradeBtn::Awake() { Bind().Forget(); }

int UIBucketUpgradeBtn::PriceCount() const { return static_cast<int>(_config->Core()->bucketSizePrices.size()); }

Async::Task<void> UIBucketUpgradeBtn::Bind() {
    _data = co_await Managers::ResolveAsync<AppManagers::MData>();
    _config = co_await Managers::ResolveAsync<AppManagers::MConfig>();
    if (!_data || !_config) co_return; // the registry has logged which one is missing
    // The level comes before the money so that ShowLevel can set _currPrice before the money
    // handler compares against it.
    _lifetimeDisposables.Add(_data->BucketLevel.Subscribe([this](int level) { ShowLevel(level); }));
    _lifetimeDisposables.Add(_data->Money.Subscribe([this](int money) {
        if (_data->BucketLevel.Value() < PriceCount()) SetInteractable(money >= _currPrice);
    }));
    if (auto* button = _upgradeBtn.Get()) {
        _lifetimeDisposables.Add(Ferrokit::Core::Extensions::IObservableExtension::OnThrottledClickAsObservable(*button, PressThrottleSeconds)
                                     .Subscribe([this](Rx::Unit) { Buy().Forget(); }));
    }
}

void UIBucketUpgradeBtn::ShowLevel(int level) {
    // The current level is the index of the next price: with 3 prices, levels 0 to 2 show one, and
    // level 3 hides the object instead of reading past the end.
    if (level >= PriceCount()) {
        GetGameObject().SetActive(false);
        return;
    }
    _currPrice = _config->Core()->bucketSizePrices[static_cast<size_t>(level)];
    if (auto* price = _upgradePriceTxt.Get()) price->SetText(fmt::format("{0}", _currPrice));
    if (auto* size = _lvlTxt.Get()) size->SetText(fmt::format("LVL SIZE: {0}", level + 1));
    SetInteractable(_data->Money.Value() >= _currPrice);
}

// The price is taken off at once and the level rises two frames later; in between, the reduced
// money is compared with the old price.
Async::Task<void> UIBucketUpgradeBtn::Buy() {
    if (AppManagers::MData* data = _data.Get()) data->Money.SetValue(data->Money.Value() - _currPrice);
    co_await Async::DelayFrame(2);
    AppManagers::MData* data = _data.Get(); // the saved values may have gone with the scene meanwhile
    if (!data) co_return;
    if (data->Money.Value() < 0) {
        LogWarning("Money below zero!");
        data->Money.SetValue(0);
    }
    data->BucketLevel.SetValue(data->BucketLevel.Value() + 1);
}

void UIBucketUpgradeBtn::SetInteractable(bool state) {
    auto* group = _cg.Get();
    if (!group) return;
    group->SetAlpha(state ? 1.0f : 0.5f);
    group->SetInteractable(state);
    group->SetBlocksRaycasts(state);
}

} // namespace Corvane::Tessaroid::UI
