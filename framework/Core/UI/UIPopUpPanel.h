#pragma once
#include "framework/Core/UI/UIPanel.h"

namespace Ferrokit::Core::UI {

// A pop-up: shown and hidden only on request (and by the hide-all operations), drawn over the other panels.
class UIPopUpPanel : public UIPanel {
protected:
    UIPopUpPanel() = default;
};

} // namespace Ferrokit::Core::UI
