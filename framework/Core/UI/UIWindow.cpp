#include "framework/Core/UI/UIWindow.h"

#include "framework/Core/UI/UIManager.h"
#include "framework/Core/UI/UIEntityTemplate.h"
#include "framework/Core/UI/UIPanel.h"

namespace Ferrokit::Core::UI {

Async::Task<void> UIWindow::Open() { return _uiManager->OpenWindow(this); }

Async::Task<void> UIWindow::Close(bool withAnimation) { return _uiManager->CloseWindow(this, withAnimation); }

const std::vector<std::type_index>& UIWindow::AccompanyingPanelTypes() const {
    std::vector<const Engine::Template*> current;
    current.reserve(_accompanyingPanels.size());
    for (const auto& panel : _accompanyingPanels) current.push_back(panel.get());
    if (current == _typedTemplates) return _accompanyingPanelTypes;

    // Building a template costs a detached copy of it, so the types are kept for as long as the list
    // names the same templates (it holds them, so their addresses cannot be reused meanwhile).
    _accompanyingPanelTypes.clear();
    for (const auto& panel : _accompanyingPanels) {
        if (!panel) continue;
        if (auto type = UIEntityTemplate::RootType<UIPanel>(*panel)) _accompanyingPanelTypes.push_back(*type);
        else LogError(panel->Name() + " is listed as an accompanying panel but carries no UIPanel.");
    }
    _typedTemplates = std::move(current);
    return _accompanyingPanelTypes;
}

} // namespace Ferrokit::Core::UI
