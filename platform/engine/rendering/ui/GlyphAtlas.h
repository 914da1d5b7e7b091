#pragma once
#include "engine/rendering/ui/UiDrawList.h"

#include <cstdint>
#include <vector>

namespace Engine::Rendering {

// Packs single-channel glyph bitmaps into one image, shelf by shelf from the bottom up. Feeding
// bitmaps tallest first keeps the shelves tight. One empty texel separates neighbours so that
// filtering never bleeds one glyph into the next.
class GlyphAtlas {
public:
    struct Slot {
        int X = 0, Y = 0, Width = 0, Height = 0; // Y: bottom row, counted from the image's bottom
    };

    explicit GlyphAtlas(int width) : _width(width) {}

    // Copies a bitmap given top row first and returns where it went.
    Slot Add(const uint8_t* pixels, int width, int height);
    // The finished image, its height rounded up to a power of two. The atlas is empty afterwards.
    UiImagePixels Finish();

private:
    struct Placed {
        Slot Where;
        std::vector<uint8_t> Pixels;
    };

    int _width;
    int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
    std::vector<Placed> _placed;
};

} // namespace Engine::Rendering
