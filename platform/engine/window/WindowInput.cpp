/*
 * Translates one SDL event at a time into queued pointer and key changes, and returns an Outcome
 * for what the window's owner has to act on. Presses are remembered for the mouse, per finger slot
 * and per key, so repeated downs and releases without a matching press are dropped. Positions are
 * converted to drawable pixels before they are stored, which lets ReleaseAll lift pointers at
 * their last known place without an event or a window size.
 */
#include "engine/window/WindowInput.h"

#include "engine/ui/EventSystem.h"

#include <SDL.h>

namespace Engine {

// Scancodes name physical key positions, so WASD keeps its shape on layouts that print other
// letters there. Return and keypad Enter share one KeyCode and so one held flag in Handle: with
// both down, the first release already queues the key's up.
KeyCode WindowInput::KeyFor(int scancode) {
    switch (scancode) {
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK: return KeyCode::Escape; // a phone's back button
    case SDL_SCANCODE_UP: return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
    case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
    case SDL_SCANCODE_W: return KeyCode::W;
    case SDL_SCANCODE_A: return KeyCode::A;
    case SDL_SCANCODE_S: return KeyCode::S;
    case SDL_SCANCODE_D: return KeyCode::D;
    default: return KeyCode::None;
    }
}

Vector2 WindowInput::MousePosition(int x, int y, const Space& space) {
    // The centre of the pixel under the pointer, with y turned upwards.
    const Vector2 scale(space.WindowSize.x > 0.0f ? space.DrawableSize.x / space.WindowSize.x : 1.0f,
                        space.WindowSize.y > 0.0f ? space.DrawableSize.y / space.WindowSize.y : 1.0f);
    // An 800x600 window with a 1600x1200 drawable has scale 2, so the pointer at (0, 0) becomes
    // (1, 1199) and at (799, 599) becomes (1599, 1). A window size of zero uses scale 1 instead of
    // dividing by zero.
    return Vector2((static_cast<float>(x) + 0.5f) * scale.x, space.DrawableSize.y - (static_cast<float>(y) + 0.5f) * scale.y);
}

Vector2 WindowInput::FingerPosition(float x, float y, const Space& space) {
    // SDL measures touch y downwards from the top: 0.25 on a drawable 1000 pixels high gives 750.
    return Vector2(x * space.DrawableSize.x, (1.0f - y) * space.DrawableSize.y);
}

int WindowInput::PointerOfFinger(int64_t finger) const {
    // A lifted finger leaves its id behind in the slot, and unused slots hold 0, so an id counts
    // only while the slot's down flag is set.
    for (int slot = 0; slot < kMaxFingers; ++slot)
        if (_fingerDown[slot] && _fingers[slot] == finger) return slot;
    return -1;
}

WindowInput::Outcome WindowInput::Handle(const SDL_Event& event, const Space& space) {
    switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING: return Outcome::QuitRequested;
    // Both halves of the move lead to the same state: whichever comes first acts.
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        // The matching ups may not arrive while the app is away, which would leave buttons and
        // keys stuck down.
        ReleaseAll();
        return Outcome::EnteredBackground;
    // Only once the app is in front again is its surface there to draw on.
    case SDL_APP_DIDENTERFOREGROUND: return Outcome::EnteredForeground;
    case SDL_APP_LOWMEMORY: return Outcome::LowMemory;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: return Outcome::Resized;
        // A window without focus can still be visible, so input is lifted but the owner is not
        // told to stop.
        case SDL_WINDOWEVENT_FOCUS_LOST: ReleaseAll(); return Outcome::None;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: ReleaseAll(); return Outcome::Minimised;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: return Outcome::Restored;
        default: return Outcome::None;
        }
    case SDL_MOUSEBUTTONDOWN:
        // SDL also reports touches as mouse events under this id; without the check one touch
        // would act as both a finger and pointer 0.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || _mouseDown) return Outcome::None;
        _mouseDown = true;
        _mousePosition = MousePosition(event.button.x, event.button.y, space);
        UI::EventSystem::QueuePointerDown(kMousePointer, _mousePosition);
        return Outcome::None;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) return Outcome::None;
        _mousePosition = MousePosition(event.motion.x, event.motion.y, space);
        UI::EventSystem::QueuePointerMove(kMousePointer, _mousePosition);
        return Outcome::None;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !_mouseDown) return Outcome::None;
        _mouseDown = false;
        _mousePosition = MousePosition(event.button.x, event.button.y, space);
        UI::EventSystem::QueuePointerUp(kMousePointer, _mousePosition);
        return Outcome::None;
    case SDL_FINGERDOWN: {
        if (PointerOfFinger(event.tfinger.fingerId) >= 0) return Outcome::None;
        // The lowest free slot is taken, so pointer ids are reused: with fingers on pointers 1 and
        // 2, lifting the first gives the next finger pointer 1 again. When all ten slots are taken
        // the finger is ignored, and its later motion and up find no slot.
        for (int slot = 0; slot < kMaxFingers; ++slot) {
            if (_fingerDown[slot]) continue;
            _fingerDown[slot] = true;
            _fingers[slot] = event.tfinger.fingerId;
            _fingerPosition[slot] = FingerPosition(event.tfinger.x, event.tfinger.y, space);
            UI::EventSystem::QueuePointerDown(slot + 1, _fingerPosition[slot]);
            break;
        }
        return Outcome::None;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const int slot = PointerOfFinger(event.tfinger.fingerId);
        if (slot < 0) return Outcome::None;
        _fingerPosition[slot] = FingerPosition(event.tfinger.x, event.tfinger.y, space);
        if (event.type == SDL_FINGERMOTION) {
            UI::EventSystem::QueuePointerMove(slot + 1, _fingerPosition[slot]);
        } else {
            _fingerDown[slot] = false;
            UI::EventSystem::QueuePointerUp(slot + 1, _fingerPosition[slot]);
        }
        return Outcome::None;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const KeyCode key = KeyFor(event.key.keysym.scancode);
        const bool down = event.type == SDL_KEYDOWN;
        // The reference is formed before the KeyCode::None check, so None must index inside the
        // array as well.
        bool& held = _keysDown[static_cast<size_t>(key)];
        // Auto-repeat is not a new press, and a release is only news for a key that was down.
        if (key == KeyCode::None || held == down) return Outcome::None;
        held = down;
        Input::QueueKey(key, down);
        return Outcome::None;
    }
    default: return Outcome::None;
    }
}

// Clears each flag as it queues the up, so a second call queues nothing and a late SDL release is
// dropped by Handle.
void WindowInput::ReleaseAll() {
    if (_mouseDown) {
        _mouseDown = false;
        UI::EventSystem::QueuePointerUp(kMousePointer, _mousePosition);
    }
    for (int slot = 0; slot < kMaxFingers; ++slot) {
        if (!_fingerDown[slot]) continue;
        _fingerDown[slot] = false;
        UI::EventSystem::QueuePointerUp(slot + 1, _fingerPosition[slot]);
    }
    // The array index is the KeyCode's own value, so it casts straight back.
    for (size_t key = 0; key < _keysDown.size(); ++key) {
        if (!_keysDown[key]) continue;
        _keysDown[key] = false;
        Input::QueueKey(static_cast<KeyCode>(key), false);
    }
}

} // namespace Engine
