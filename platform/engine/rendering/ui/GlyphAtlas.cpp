/*
 * Places glyph bitmaps left to right on shelves, then copies them into one distance-field image.
 * Add just records a copy and a position, because the image height is unknown until the last
 * bitmap is in; Finish allocates, copies and resets the shelf.
 */
#include "engine/rendering/ui/GlyphAtlas.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace Engine::Rendering {

namespace {
constexpr int kGap = 1;
}

GlyphAtlas::Slot GlyphAtlas::Add(const uint8_t* pixels, int width, int height) {
    // The gap takes one column, so an atlas 64 wide accepts bitmaps up to 63.
    if (width + kGap > _width) throw std::invalid_argument("glyph bitmap wider than its atlas");
    if (_shelfX + width + kGap > _width) {
        _shelfY += _shelfHeight;
        _shelfX = 0;
        _shelfHeight = 0;
    }
    Placed placed;
    placed.Where = Slot{_shelfX + kGap, _shelfY + kGap, width, height};
    placed.Pixels.assign(pixels, pixels + static_cast<size_t>(width) * height);
    _placed.push_back(std::move(placed));
    _shelfX += width + kGap;
    _shelfHeight = std::max(_shelfHeight, height + kGap);
    return _placed.back().Where;
}

UiImagePixels GlyphAtlas::Finish() {
    // One shelf of bitmaps 20 high needs 0 + 21 + 1 = 22 rows, which rounds up to 32.
    const int used = _shelfY + _shelfHeight + kGap;
    int height = 1;
    while (height < used) height *= 2;

    UiImagePixels image;
    image.Width = _width;
    image.Height = height;
    image.Channels = 1;
    image.DistanceField = true;
    image.Pixels.assign(static_cast<size_t>(_width) * height, 0);
    for (const Placed& placed : _placed) {
        const Slot& slot = placed.Where;
        // Bitmaps arrive top row first; the image stores its bottom row first.
        for (int row = 0; row < slot.Height; ++row) {
            // For a slot at Y 1 with height 3, bitmap row 0 goes to image row 3 and row 2 to image
            // row 1.
            const int imageRow = slot.Y + slot.Height - 1 - row;
            std::memcpy(&image.Pixels[static_cast<size_t>(imageRow) * _width + slot.X],
                        &placed.Pixels[static_cast<size_t>(row) * slot.Width], static_cast<size_t>(slot.Width));
        }
    }
    _placed.clear();
    _shelfX = _shelfY = _shelfHeight = 0;
    return image;
}

} // namespace Engine::Rendering
