#pragma once
#include "engine/ReadResult.h"
#include "engine/Screen.h"

#include <string>
#include <string_view>

namespace Engine {

// A phone's screen for the desktop window to stand in for: its size in pixels, its pixel density
// (device pixels per density-independent pixel, as Android gives it: 160 dpi is 1) and the part no
// notch or rounded corner covers. Written "WIDTHxHEIGHT@DENSITY[,safe=X,Y,W,H]", for example
// "1080x2400@3,safe=0,120,1080,2160"; the safe rectangle is in pixels from the top-left corner,
// as phones report their cut-outs, and the whole screen when left out.
struct DeviceProfile {
    int Width = 0;
    int Height = 0;
    float Density = 1.0f;
    // X, Y from the top-left corner.
    int SafeX = 0, SafeY = 0, SafeWidth = 0, SafeHeight = 0;

    static constexpr int kMaxSide = 8192;
    static constexpr float kMaxDensity = 8.0f;

    // The profile, or what is wrong with the text (completing "expected ...").
    static ReadResult<DeviceProfile> Parse(std::string_view text);
    // "WIDTHxHEIGHT" as two whole numbers without a sign (their range is the caller's); false for
    // anything else. Shared with the window's own size on the command line.
    static bool ParseSize(std::string_view text, int& width, int& height);

    float Dpi() const { return Density * 160.0f; }
    // The safe area on a drawable of `width` x `height` pixels (the profile's own size, or the
    // same shape scaled to fit the desktop), origin at the bottom-left as the screen keeps it.
    Rect SafeAreaOn(int width, int height) const;
};

} // namespace Engine
