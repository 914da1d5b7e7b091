#pragma once
#include "async/Task.h"
#include "framework/Core/UI/UIEntity.h"

namespace Ferrokit::Core::UI {

// The base of every panel. Concrete panels derive from one of the three kinds
// (UIWindowDependentPanel, UISelfDependentPanel, UIPopUpPanel), which decide the container the
// manager puts them in and whether window changes hide them.
class UIPanel : public UIEntity {
public:
    ~UIPanel() override;
    // Shortcuts to the UI manager; they need the manager reference (a missing one throws
    // Engine::MissingReferenceException).
    Async::Task<void> Display();
    Async::Task<void> Hide(bool withAnimation = true);

protected:
    UIPanel() = default;
};

} // namespace Ferrokit::Core::UI
