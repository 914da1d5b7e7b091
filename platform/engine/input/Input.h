#pragma once
#include <cstdint>

namespace Engine {

enum class KeyCode : uint8_t { None, Space, Return, Escape, UpArrow, DownArrow, LeftArrow, RightArrow, W, A, S, D, Count };

// Keyboard state of the current frame, kept by the running engine. The window backend (or a test)
// feeds key changes between frames; the runtime applies them at the start of the next frame, so
// "down" and "up" last exactly one frame.
class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Backend side: a key went down or up since the last frame.
    static void QueueKey(KeyCode key, bool down);
    // Runtime side: applies the queued changes at the start of a frame.
    static void BeginFrame();
};

} // namespace Engine
