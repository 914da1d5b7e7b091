#pragma once
#include "engine/Math.h"
#include "engine/ui/PointerEventData.h"

#include <vector>

namespace Engine {
class GameObject;
}

namespace Engine::UI {

class Graphic;

// Turns raw pointer input into UI events. The window backend (or a test) queues presses, moves and
// releases between frames; the runtime dispatches them at the start of the next frame, before any
// physics step or update, in the order they were queued:
//   press   -> pointer down to the topmost raycast target's handler;
//   move    -> begin drag once the pointer has moved `DragThreshold` pixels from where it was pressed,
//              then drag for every move;
//   release -> pointer up to the pressed handler, click when the release happens over the object that
//              took the press (and no other object took the drag), then end drag.
// Objects destroyed meanwhile are forgotten, never called. While multi-touch is off only the first
// pointer that is down is followed.
class EventSystem {
public:
    static constexpr float DragThreshold = 10.0f;

    static void QueuePointerDown(int pointerId, const Vector2& position);
    static void QueuePointerMove(int pointerId, const Vector2& position);
    static void QueuePointerUp(int pointerId, const Vector2& position);
    // Runtime side: sends every queued event.
    static void DispatchQueued();

    // The topmost graphic that takes raycasts at a screen point, and every one from top to bottom.
    static Graphic* RaycastTop(const Vector2& screenPosition);
    static std::vector<Graphic*> RaycastAll(const Vector2& screenPosition);

    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
    // True while any followed pointer is down.
    static bool AnyPointerDown();

    // Forgets queued input and pointers; the runtime calls it when an engine starts.
    static void Reset();
};

} // namespace Engine::UI
