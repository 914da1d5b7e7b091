#pragma once
#include "async/Task.h"
#include "engine/Ref.h"
#include "engine/SerializedField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "framework/Core/UI/UIWindowDependentPanel.h"

namespace Corvane::Tessaroid::UI {

// The saved money, kept up to date while shown.
class UIPMoneyIndicator : public Ferrokit::Core::UI::UIWindowDependentPanel {
public:
    void OnShowBegin() override;

    // The coin beside the amount, where the coins of a reward fly to; may be missing.
    Engine::UI::RectTransform* CoinIcon() const { return _coinIcon.Get(); }

    static constexpr auto SerializedFields() {
        return std::tuple{Engine::MakeField("_currentMoneyText", &UIPMoneyIndicator::_currentMoneyText),
                          Engine::MakeField("_coinIcon", &UIPMoneyIndicator::_coinIcon)};
    }

private:
    Async::Task<void> Bind();

    Engine::Ref<Engine::UI::TextLabel> _currentMoneyText;
    Engine::Ref<Engine::UI::RectTransform> _coinIcon;
};

} // namespace Corvane::Tessaroid::UI
