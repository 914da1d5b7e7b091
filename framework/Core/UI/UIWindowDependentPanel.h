#pragma once
#include "framework/Core/UI/UIPanel.h"

namespace Ferrokit::Core::UI {

// A panel that follows the current window: opening a window hides it unless that window lists it
// among its accompanying panels, and closing the last window hides it.
class UIWindowDependentPanel : public UIPanel {
protected:
    UIWindowDependentPanel() = default;
};

} // namespace Ferrokit::Core::UI
