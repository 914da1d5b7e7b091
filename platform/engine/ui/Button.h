#pragma once
#include "engine/Behaviour.h"
#include "engine/SerializedField.h"
#include "engine/ui/PointerHandlers.h"
#include "rx/ReactiveCommand.h"

namespace Engine::UI {

// A clickable element: a click on its object (or on a raycast target beneath it that handles no click
// itself) raises `OnClick` while the button is interactable and no canvas group above it switches
// interaction off. `IsPressed` is true between press and release, for the renderer's pressed tint.
class Button final : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    // Interactable here and in every canvas group above.
    bool IsInteractable() const;
    Rx::ReactiveCommand<>& OnClick() { return _onClick; }
    // What a click does, for code and tests that press a button without a pointer.
    void Press();
    bool IsPressed() const { return _pressedDown; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;

    static constexpr auto SerializedFields() {
        return std::tuple{MakeField("interactable", &Button::_interactable)};
    }

protected:
    void OnDisable() override;

private:
    bool _interactable = true;
    bool _pressedDown = false;
    Rx::ReactiveCommand<> _onClick;
};

} // namespace Engine::UI
