#include "engine/ui/EventSystem.h"

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/ResettableStatic.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <exception>
#include <glm/geometric.hpp>

namespace Engine::UI {

namespace {

enum class PointerAction { Down, Move, Up };

struct QueuedPointer {
    PointerAction Action;
    int PointerId;
    Vector2 Position;
};

// What the event system remembers of one pointer between its events. Objects are held by checked
// references: a handler destroyed mid-gesture is simply never called again.
struct TrackedPointer {
    PointerEventData Data;
    Ref<GameObject> Press;
    Ref<GameObject> Drag;
    Ref<GameObject> Enter;
};

struct EventSystemState {
    std::vector<QueuedPointer> Queue;
    std::vector<TrackedPointer> Pointers;
    bool MultiTouch = true;
};

ResettableStatic<EventSystemState> g_state;
// Pointer events queued since the last frame are dispatched at its input stage.
const bool g_registered = Runtime::AddInputStage(&EventSystem::DispatchQueued);

// A component takes an event when it implements the interface and, if it is a behaviour, is live.
template <class Handler> Handler* HandlerOn(GameObject& object) {
    for (Component* component : object.GetComponents<Component>()) {
        auto* handler = dynamic_cast<Handler*>(component);
        if (!handler) continue;
        if (auto* behaviour = dynamic_cast<Behaviour*>(component); behaviour && !behaviour->IsActiveAndEnabled()) continue;
        return handler;
    }
    return nullptr;
}

template <class Handler> GameObject* HandlerObject(GameObject* from) {
    for (GameObject* walk = from; walk; walk = walk->GetTransform().Parent() ? &walk->GetTransform().Parent()->GetGameObject() : nullptr)
        if (HandlerOn<Handler>(*walk)) return walk;
    return nullptr;
}

// Calls every live handler of the event on the object, as the engine calls a behaviour: as its
// owner (tasks it starts are bound to it), and an exception is logged, never passed on to the window
// loop. Handlers destroyed by an earlier one on the same object are skipped.
template <class Handler, class Call> bool Send(GameObject* object, PointerEventData& data, Call call) {
    if (!object) return false;
    std::vector<Ref<Component>> targets;
    for (Component* component : object->GetComponents<Component>())
        if (dynamic_cast<Handler*>(component)) targets.emplace_back(component);
    bool sent = false;
    for (const Ref<Component>& target : targets) {
        Component* component = target.Get();
        if (!component) continue;
        auto* behaviour = dynamic_cast<Behaviour*>(component);
        if (behaviour && !behaviour->IsActiveAndEnabled()) continue;
        Runtime::OwnerScope owner(behaviour);
        try {
            call(*dynamic_cast<Handler*>(component), data);
        } catch (...) {
            Debug::LogUnhandled(std::current_exception());
        }
        sent = true;
    }
    return sent;
}

void CollectGraphics(GameObject& object, std::vector<Graphic*>& out) {
    if (!object.ActiveSelf()) return;
    for (Graphic* graphic : object.GetComponents<Graphic>()) out.push_back(graphic);
    Transform& transform = object.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) CollectGraphics(transform.GetChild(i).GetGameObject(), out);
}

bool Hits(Graphic& graphic, const Vector2& point) {
    auto* rect = graphic.GetComponent<RectTransform>();
    return rect && rect->ScreenRect().Contains(point);
}

TrackedPointer* Find(int pointerId) {
    for (TrackedPointer& pointer : g_state->Pointers)
        if (pointer.Data.PointerId == pointerId) return &pointer;
    return nullptr;
}

void Refresh(TrackedPointer& pointer) {
    pointer.Data.PointerPress = pointer.Press.Get();
    pointer.Data.PointerDrag = pointer.Drag.Get();
    pointer.Data.PointerEnter = pointer.Enter.Get();
}

GameObject* TopObject(const Vector2& position) {
    Graphic* top = EventSystem::RaycastTop(position);
    return top ? &top->GetGameObject() : nullptr;
}

void PointerDown(int pointerId, const Vector2& position) {
    EventSystemState& state = *g_state;
    if (Find(pointerId)) return; // a second press without a release: keep the gesture that runs
    if (!state.MultiTouch && !state.Pointers.empty()) return;
    state.Pointers.push_back(TrackedPointer{});
    TrackedPointer& pointer = state.Pointers.back();
    PointerEventData& data = pointer.Data;
    data.PointerId = pointerId;
    data.Position = data.PressPosition = position;
    data.EligibleForClick = true;
    data.ClickCount = 1;
    data.PressTime = static_cast<float>(Time::RealtimeSinceStartup());

    GameObject* hit = TopObject(position);
    pointer.Enter = hit;
    GameObject* press = HandlerObject<IPointerDownHandler>(hit);
    if (!press) press = HandlerObject<IPointerClickHandler>(hit);
    pointer.Press = press;
    pointer.Drag = HandlerObject<IDragHandler>(hit);
    Refresh(pointer);
    Send<IPointerDownHandler>(press, data, [](IPointerDownHandler& h, PointerEventData& d) { h.OnPointerDown(d); });
}

void PointerMove(int pointerId, const Vector2& position) {
    TrackedPointer* found = Find(pointerId);
    if (!found) return;
    const int id = found->Data.PointerId;
    PointerEventData& data = found->Data;
    data.Delta = position - data.Position;
    data.Position = position;
    found->Enter = TopObject(position);
    Refresh(*found);
    if (data.Delta == Vector2(0, 0)) return;

    if (found->Drag && !data.Dragging && glm::distance(position, data.PressPosition) >= EventSystem::DragThreshold) {
        data.Dragging = true;
        Send<IBeginDragHandler>(found->Drag.Get(), data, [](IBeginDragHandler& h, PointerEventData& d) { h.OnBeginDrag(d); });
        if ((found = Find(id)) == nullptr) return;
        // Another object took the drag: the press ends there and cannot become a click.
        if (found->Press.Get() && found->Press.Get() != found->Drag.Get()) {
            Send<IPointerUpHandler>(found->Press.Get(), found->Data, [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); });
            if ((found = Find(id)) == nullptr) return;
            found->Data.EligibleForClick = false;
            found->Press.Reset();
            Refresh(*found);
        }
    }
    if (found->Data.Dragging)
        Send<IDragHandler>(found->Drag.Get(), found->Data, [](IDragHandler& h, PointerEventData& d) { h.OnDrag(d); });
}

void PointerUp(int pointerId, const Vector2& position) {
    TrackedPointer* found = Find(pointerId);
    if (!found) return;
    found->Data.Delta = position - found->Data.Position;
    found->Data.Position = position;
    found->Enter = TopObject(position);
    // The pointer leaves the tracked set before any handler runs, so a handler that queues or
    // dispatches input sees a consistent state. Its data travels in this copy.
    TrackedPointer pointer = *found;
    auto& pointers = g_state->Pointers;
    pointers.erase(pointers.begin() + (found - pointers.data()));
    Refresh(pointer);

    PointerEventData& data = pointer.Data;
    GameObject* press = pointer.Press.Get();
    Send<IPointerUpHandler>(press, data, [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); });
    GameObject* clickTarget = HandlerObject<IPointerClickHandler>(pointer.Enter.Get());
    if (data.EligibleForClick && press && pointer.Press.Get() == press && clickTarget == press)
        Send<IPointerClickHandler>(press, data, [](IPointerClickHandler& h, PointerEventData& d) { h.OnPointerClick(d); });
    if (data.Dragging && pointer.Drag.Get())
        Send<IEndDragHandler>(pointer.Drag.Get(), data, [](IEndDragHandler& h, PointerEventData& d) { h.OnEndDrag(d); });
}

} // namespace

void EventSystem::QueuePointerDown(int pointerId, const Vector2& position) {
    g_state->Queue.push_back({PointerAction::Down, pointerId, position});
}
void EventSystem::QueuePointerMove(int pointerId, const Vector2& position) {
    g_state->Queue.push_back({PointerAction::Move, pointerId, position});
}
void EventSystem::QueuePointerUp(int pointerId, const Vector2& position) {
    g_state->Queue.push_back({PointerAction::Up, pointerId, position});
}

void EventSystem::DispatchQueued() {
    // Handlers may queue more input; that waits for the next frame.
    std::vector<QueuedPointer> queue;
    queue.swap(g_state->Queue);
    for (const QueuedPointer& event : queue) {
        switch (event.Action) {
        case PointerAction::Down: PointerDown(event.PointerId, event.Position); break;
        case PointerAction::Move: PointerMove(event.PointerId, event.Position); break;
        case PointerAction::Up: PointerUp(event.PointerId, event.Position); break;
        }
    }
    if (g_state->Queue.empty()) {
        queue.clear();
        g_state->Queue.swap(queue); // keeps the capacity for the next frame
    }
}

std::vector<Graphic*> EventSystem::RaycastAll(const Vector2& screenPosition) {
    std::vector<Graphic*> hits;
    std::vector<Graphic*> graphics;
    std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        graphics.clear();
        CollectGraphics((*canvas)->GetGameObject(), graphics);
        for (auto graphic = graphics.rbegin(); graphic != graphics.rend(); ++graphic)
            if ((*graphic)->IsRaycastable() && Hits(**graphic, screenPosition)) hits.push_back(*graphic);
    }
    return hits;
}

Graphic* EventSystem::RaycastTop(const Vector2& screenPosition) {
    std::vector<Graphic*> hits = RaycastAll(screenPosition);
    return hits.empty() ? nullptr : hits.front();
}

bool EventSystem::MultiTouchEnabled() { return g_state->MultiTouch; }
void EventSystem::SetMultiTouchEnabled(bool enabled) { g_state->MultiTouch = enabled; }
bool EventSystem::AnyPointerDown() { return !g_state->Pointers.empty(); }
void EventSystem::Reset() { *g_state = EventSystemState{}; }

} // namespace Engine::UI
