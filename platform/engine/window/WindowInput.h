#pragma once
#include "engine/Math.h"
#include "engine/input/Input.h"

#include <array>
#include <cstdint>

union SDL_Event;

namespace Engine {

// Turns SDL's events into the engine's input, queued for the next frame:
//  - the left mouse button and its drags become pointer 0 (moves count only while it is down);
//  - each finger becomes a pointer of its own, numbered from 1 in the order they touch;
//  - arrows, WASD (by key position), Space, Return and Escape become key changes.
// Positions are in drawable pixels with the origin at the bottom-left corner.
class WindowInput {
public:
    // Where the events' coordinates live: mouse positions are in window coordinates, fingers in
    // 0..1 across the window.
    struct Space {
        Vector2 WindowSize{0.0f};
        Vector2 DrawableSize{0.0f};
    };
    // What the window's owner acts on. The app goes to the background with a phone's app events
    // and when the window is minimised, and comes back with the matching event.
    enum class Outcome { None, Resized, QuitRequested, EnteredBackground, EnteredForeground, Minimised, Restored, LowMemory };

    static constexpr int kMaxFingers = 10;
    static constexpr int kMousePointer = 0;

    Outcome Handle(const SDL_Event& event, const Space& space);
    // Lifts every button, finger and key that is down (the window lost focus or is going away).
    void ReleaseAll();

    // The key an SDL scancode stands for; KeyCode::None for keys the game does not read.
    static KeyCode KeyFor(int scancode);

private:
    static Vector2 MousePosition(int x, int y, const Space& space);
    static Vector2 FingerPosition(float x, float y, const Space& space);
    int PointerOfFinger(int64_t finger) const;

    bool _mouseDown = false;
    Vector2 _mousePosition{0.0f};
    std::array<int64_t, kMaxFingers> _fingers{}; // SDL finger id per slot; pointer id = slot + 1
    std::array<bool, kMaxFingers> _fingerDown{};
    std::array<Vector2, kMaxFingers> _fingerPosition{};
    std::array<bool, static_cast<size_t>(KeyCode::Count)> _keysDown{};
};

} // namespace Engine
