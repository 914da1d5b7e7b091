#pragma once
#include "engine/Math.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

// One pointer (a finger or the mouse) as the event system follows it from press to release.
// Positions are screen pixels, origin bottom-left.
struct PointerEventData {
    int PointerId = 0;
    Vector2 Position{0, 0};
    Vector2 PressPosition{0, 0};
    Vector2 Delta{0, 0};             // since the previous event of this pointer
    GameObject* PointerEnter = nullptr; // the topmost raycast target under the pointer now
    GameObject* PointerPress = nullptr; // the object that took the press (click handler), if any
    GameObject* PointerDrag = nullptr;  // the object that takes the drag, if any
    bool Dragging = false;
    bool EligibleForClick = false;
    int ClickCount = 0;
    float PressTime = 0.0f; // real time of the press
};

} // namespace Engine::UI
