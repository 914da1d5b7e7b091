#pragma once
#include "engine/ui/PointerEventData.h"

namespace Engine::UI {

// Components that take pointer events implement one or more of these. The event system sends each
// event to the first object, from the topmost raycast target under the pointer up through its
// parents, that has a live component implementing the event's interface; every such component on
// that object receives it, in component order.
class IPointerDownHandler {
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
protected:
    ~IPointerDownHandler() = default;
};
class IPointerUpHandler {
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
protected:
    ~IPointerUpHandler() = default;
};
class IPointerClickHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
protected:
    ~IPointerClickHandler() = default;
};
class IBeginDragHandler {
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
protected:
    ~IBeginDragHandler() = default;
};
class IDragHandler {
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;
protected:
    ~IDragHandler() = default;
};
class IEndDragHandler {
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
protected:
    ~IEndDragHandler() = default;
};

} // namespace Engine::UI
