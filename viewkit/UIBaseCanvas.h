#pragma once
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SerializedField.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "rx/CompositeDisposable.h"

#include <cstdint>
#include <tuple>
#include <vector>

namespace Corvane::FrameworkUI {

class UIBaseManager;
class UIBaseView;

// A screen of the view kit, on a UI canvas: it owns the views below its "Root" and switches its own
// object on when one of them starts showing, and off once every one of them has finished hiding.
class UIBaseCanvas : public Engine::Behaviour {
public:
    // Keeps the manager; takes the first direct child named "Root" as the root (else the editor's
    // root); collects every view below the root, inactive ones included; takes its own canvas;
    // initialises each view with this screen and follows its start of showing and end of hiding.
    virtual void Initialize(UIBaseManager& manager);
    // Shows (hides) every view, in order.
    virtual void Show();
    virtual void Hide();

    UIBaseManager* BaseManager() const { return uiManager.Get(); }
    Engine::UI::RectTransform* Root() const { return root.Get(); }
    const std::vector<Engine::Ref<UIBaseView>>& Views() const { return views; }
    // Looked up on its own object the first time it is read while unset.
    Engine::UI::Canvas* Canvas();
    int32_t CountHidingViews() const { return countHidingViews; }

    static constexpr auto SerializedFields() { return std::tuple{Engine::MakeField("root", &UIBaseCanvas::root)}; }

protected:
    void OnDestroy() override { _viewEvents.Clear(); }

private:
    void OnViewStartShowing();
    void OnViewEndHiding();

    Engine::Ref<UIBaseManager> uiManager;
    std::vector<Engine::Ref<UIBaseView>> views;
    Engine::Ref<Engine::UI::RectTransform> root;
    Engine::Ref<Engine::UI::Canvas> canvas;
    int32_t countHidingViews = 0;
    Rx::CompositeDisposable _viewEvents;
};

} // namespace Corvane::FrameworkUI
