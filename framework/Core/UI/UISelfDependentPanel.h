#pragma once
#include "framework/Core/UI/UIPanel.h"

namespace Ferrokit::Core::UI {

// A panel shown and hidden only on request (and by the hide-all operations); window changes leave it alone.
class UISelfDependentPanel : public UIPanel {
protected:
    UISelfDependentPanel() = default;
};

} // namespace Ferrokit::Core::UI
