/*
 * Hands each pointer event on to the matching MInput handler, reduced to its position and delta.
 * Nothing is kept between events, so a touch that began while no manager was registered can still
 * deliver its later drag and release events.
 */
#include "framework/Modules/Input/InputImageForwarder.h"

#include "framework/Core/ManagersCore/Managers.h"
#include "framework/Modules/Input/MInput.h"

namespace Ferrokit::Modules::Input {

namespace {
// May give null, so each handler tests the result in the same statement that obtains it.
MInput* Input() { return Core::ManagersCore::Managers::Resolve<MInput>(); }
} // namespace

void InputImageForwarder::OnPointerDown(Engine::UI::PointerEventData& eventData) {
    if (MInput* input = Input()) input->HandlePointerDown(eventData.Position, eventData.Delta);
}

void InputImageForwarder::OnPointerUp(Engine::UI::PointerEventData& eventData) {
    if (MInput* input = Input()) input->HandlePointerUp(eventData.Position, eventData.Delta);
}

void InputImageForwarder::OnBeginDrag(Engine::UI::PointerEventData& eventData) {
    if (MInput* input = Input()) input->HandleBeginDrag(eventData.Position, eventData.Delta);
}

void InputImageForwarder::OnDrag(Engine::UI::PointerEventData& eventData) {
    if (MInput* input = Input()) input->HandleDrag(eventData.Position, eventData.Delta);
}

void InputImageForwarder::OnEndDrag(Engine::UI::PointerEventData& eventData) {
    if (MInput* input = Input()) input->HandleEndDrag(eventData.Position, eventData.Delta);
}

} // namespace Ferrokit::Modules::Input
