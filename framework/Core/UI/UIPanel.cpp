/*
 * Forwards a panel's show and hide requests to the UI manager, passing the panel itself as the
 * target.
 */
#include "framework/Core/UI/UIPanel.h"

#include "framework/Core/UI/UIManager.h"

namespace Ferrokit::Core::UI {

UIPanel::~UIPanel() = default;

Async::Task<void> UIPanel::Display() { return _uiManager->DisplayPanel(this); }

Async::Task<void> UIPanel::Hide(bool withAnimation) { return _uiManager->HidePanel(this, withAnimation); }

} // namespace Ferrokit::Core::UI
