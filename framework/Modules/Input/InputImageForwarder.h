#pragma once
#include "engine/ui/PointerHandlers.h"
#include "framework/Utilities/MBWithLog.h"

namespace Ferrokit::Modules::Input {

// Sits on the full-screen input image of the play screen (a transparent raycast target) and passes
// its pointer events to the registered MInput. The manager is looked up at every event rather than
// referenced, so the image may live in any window template, and events that arrive while no input
// manager is registered (before its initialisation, or while it is disabled) are dropped.
class InputImageForwarder : public Utilities::MBWithLog,
                            public Engine::UI::IPointerDownHandler,
                            public Engine::UI::IPointerUpHandler,
                            public Engine::UI::IBeginDragHandler,
                            public Engine::UI::IDragHandler,
                            public Engine::UI::IEndDragHandler {
public:
    void OnPointerDown(Engine::UI::PointerEventData& eventData) override;
    void OnPointerUp(Engine::UI::PointerEventData& eventData) override;
    void OnBeginDrag(Engine::UI::PointerEventData& eventData) override;
    void OnDrag(Engine::UI::PointerEventData& eventData) override;
    void OnEndDrag(Engine::UI::PointerEventData& eventData) override;
};

} // namespace Ferrokit::Modules::Input
