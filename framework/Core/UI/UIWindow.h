#pragma once
#include "async/Task.h"
#include "engine/SerializedField.h"
#include "engine/Template.h"
#include "framework/Core/UI/UIEntity.h"

#include <memory>
#include <tuple>
#include <typeindex>
#include <vector>

namespace Ferrokit::Core::UI {

// The base of every window. One window is current at a time; opening one hides the previous one.
class UIWindow : public UIEntity {
public:
    // Shortcuts to the UI manager; they need the manager reference (a missing one throws
    // Engine::MissingReferenceException). Open hides the previous window with its animation.
    Async::Task<void> Open();
    Async::Task<void> Close(bool withAnimation = true);

    // The templates of the panels shown together with this window. Only the exact type of the panel
    // on each template's root is used: the manager shows the registered panel of that type.
    const std::vector<std::shared_ptr<Engine::Template>>& AccompanyingPanels() const { return _accompanyingPanels; }
    // Those panel types, in list order. A template without a UIPanel on its root is left out, with
    // an error naming it. Worked out once per list.
    const std::vector<std::type_index>& AccompanyingPanelTypes() const;

    // A concrete window with fields of its own lists these first:
    //     std::tuple_cat(UIWindow::SerializedFields(), std::tuple{MakeField(...), ...})
    static constexpr auto SerializedFields() {
        return std::tuple{Engine::MakeField("_accompanyingPanels", &UIWindow::_accompanyingPanels)};
    }

protected:
    UIWindow() = default;

private:
    // List of UIPanels that should be opened with this UIWindow.
    std::vector<std::shared_ptr<Engine::Template>> _accompanyingPanels;

    mutable std::vector<const Engine::Template*> _typedTemplates; // the list the types were worked out for
    mutable std::vector<std::type_index> _accompanyingPanelTypes;
};

} // namespace Ferrokit::Core::UI
