#pragma once
#include "engine/Math.h"

namespace Engine {

// A rectangle in screen pixels, origin at the bottom-left corner.
struct Rect {
    float X = 0, Y = 0, Width = 0, Height = 0;
    bool Contains(const Vector2& point) const {
        return point.x >= X && point.y >= Y && point.x <= X + Width && point.y <= Y + Height;
    }
};

// The size of the surface the game draws on, in pixels, and the part of it that no notch or rounded
// corner covers. The window backend sets both whenever the window changes size; headless runs keep
// the portrait phone default, and tests set what they need.
class Screen {
public:
    static constexpr int DefaultWidth = 720;
    static constexpr int DefaultHeight = 1280;

    static int Width();
    static int Height();
    static Vector2 Size() { return Vector2(static_cast<float>(Width()), static_cast<float>(Height())); }
    static Rect SafeArea();
    // Dots per inch as the device reports it; 0 when unknown.
    static float Dpi();

    // Backend and test side. Setting the size resets the safe area to the whole screen.
    static void SetSize(int width, int height);
    static void SetSafeArea(const Rect& safeArea);
    static void SetDpi(float dpi);
    // Back to the defaults; the runtime calls it when an engine starts.
    static void Reset();
};

} // namespace Engine
