#pragma once
#include "async/Task.h"
#include "engine/Ref.h"
#include "engine/SerializedField.h"
#include "engine/ui/TextLabel.h"
#include "framework/Core/UI/UIWindowDependentPanel.h"

namespace Corvane::Tessaroid::UI {

// The saved money, kept up to date while shown.
class UIPMoneyIndicator : public Ferrokit::Core::UI::UIWindowDependentPanel {
public:
    void OnShowBegin() override;

    static constexpr auto SerializedFields() {
        return std::tuple{Engine::MakeField("_currentMoneyText", &UIPMoneyIndicator::_currentMoneyText)};
    }

private:
    Async::Task<void> Bind();

    Engine::Ref<Engine::UI::TextLabel> _currentMoneyText;
};

} // namespace Corvane::Tessaroid::UI
