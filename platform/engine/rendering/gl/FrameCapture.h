#pragma once
#include "engine/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine::Rendering {

// A frame read back from the GPU: RGBA bytes, bottom row first (the GL convention, so Pixel(x, y)
// takes screen pixels with the origin at the bottom-left, like the rest of the engine).
struct FrameImage {
    int Width = 0, Height = 0;
    std::vector<uint8_t> Rgba;

    bool Empty() const { return Width <= 0 || Height <= 0; }
    Color32 Pixel(int x, int y) const;
};

class FrameCapture {
public:
    // Reads the colour of the bound read framebuffer (the back buffer of the window, before the swap).
    static void Read(int width, int height, FrameImage& out);
    // Writes `image` as an RGB PNG, top row first as image files expect; false with the reason.
    static bool SavePng(const FrameImage& image, const std::string& path, std::string* problem);
};

} // namespace Engine::Rendering
