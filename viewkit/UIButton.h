#pragma once
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SerializedField.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "viewkit/UIEvent.h"

#include <tuple>

namespace Corvane::FrameworkUI {

class UIButtonTransition;

// A button of the view kit: a click on its object invokes `onClick` while the button is enabled.
// An optional UIButtonTransition on the same object gives press feedback, also while disabled.
class UIButton : public Engine::Behaviour, public Engine::UI::IPointerClickHandler {
public:
    // Once: finds the transition on its own object (and initialises it with this button) and takes
    // its own rectangle. The view manager calls it too; a second call does nothing.
    void Initialize();
    void SetEnable(bool enable) { isEnable = enable; }
    bool IsEnable() const { return isEnable; }
    bool IsInit() const { return isInit; }

    UIEvent& OnClick() { return onClick; }
    Engine::UI::RectTransform* RectTr() const { return rectTr.Get(); }
    UIButtonTransition* ButtonTransition() const;

    void OnPointerClick(Engine::UI::PointerEventData& eventData) override;
    // What a click does, for code and tests that press without a pointer.
    void Click();

    static constexpr auto SerializedFields() {
        return std::tuple{Engine::MakeField("onClick", &UIButton::onClick), Engine::MakeField("isEnable", &UIButton::isEnable)};
    }

protected:
    void Awake() override { Initialize(); }

private:
    UIEvent onClick;
    bool isInit = false;
    bool isEnable = true;
    Engine::Ref<Engine::UI::RectTransform> rectTr;
    Engine::Ref<UIButtonTransition> buttonTransition;
};

} // namespace Corvane::FrameworkUI
