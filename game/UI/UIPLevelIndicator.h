#pragma once
#include "async/Task.h"
#include "engine/Ref.h"
#include "engine/SerializedField.h"
#include "engine/ui/TextLabel.h"
#include "framework/Core/UI/UIWindowDependentPanel.h"

namespace Corvane::Tessaroid::UI {

// "LEVEL n": the 1-based number of the saved level, which is the one played or offered next.
class UIPLevelIndicator : public Ferrokit::Core::UI::UIWindowDependentPanel {
public:
    void OnShowBegin() override;

    static constexpr auto SerializedFields() {
        return std::tuple{Engine::MakeField("_currentLevelText", &UIPLevelIndicator::_currentLevelText)};
    }

private:
    Async::Task<void> Bind();

    Engine::Ref<Engine::UI::TextLabel> _currentLevelText;
};

} // namespace Corvane::Tessaroid::UI
