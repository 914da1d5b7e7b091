/*
 * Declares a panel that turns the game manager's progress percentage into an image's fill amount.
 */
#pragma once
#include "async/Task.h"
#include "engine/Ref.h"
#include "engine/SerializedField.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "framework/Core/UI/UIWindowDependentPanel.h"

namespace Corvane::Tessaroid::AppManagers {
class MGame;
}

namespace Corvane::Tessaroid::UI {

// The round's progress bar: full exactly when the level reports 100 %.
class UIPRoundProgress : public Ferrokit::Core::UI::UIWindowDependentPanel {
public:
    Async::Task<void> OnCreation() override;
    void OnShowBegin() override;

    static constexpr auto SerializedFields() {
        return std::tuple{Engine::MakeField("_withText", &UIPRoundProgress::_withText),
                          Engine::MakeField("_fillImage", &UIPRoundProgress::_fillImage),
                          Engine::MakeField("_progressText", &UIPRoundProgress::_progressText)};
    }

private:
    // Read in OnCreation, where it switches the text's whole object on or off; a later change has
    // no effect here.
    bool _withText = true;
    Engine::Ref<Engine::UI::Image> _fillImage;
    Engine::Ref<Engine::UI::TextLabel> _progressText;
    // Empty until OnCreation's await has finished; OnShowBegin binds nothing while it is.
    Engine::Ref<AppManagers::MGame> _game;
};

} // namespace Corvane::Tessaroid::UI
