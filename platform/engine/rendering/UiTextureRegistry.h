#pragma once
#include <cstdint>

#include <string>
#include <string_view>
#include <vector>

namespace Engine::Rendering {

struct UiImagePixels {
    int Width = 0, Height = 0;
    int Channels = 4; // 1 (distance-field glyph atlases) or 4 (RGBA sprites)
    std::vector<uint8_t> Pixels;
    uint64_t Version = 0;
    bool DistanceField = false;
};

// Every image the UI and the sprites draw from, by key: glyph atlases, built-in sprites and decoded PNGs.
// Entries are nodes of a map, so a pointer handed out stays valid until its key is replaced or removed.
class UiTextureRegistry {
public:
    // Stores `image` under `key` (replacing what was there) and gives it a version no earlier image had.
    static const UiImagePixels& Store(const std::string& key, UiImagePixels image);
    static const UiImagePixels* Find(std::string_view key);
    static void Remove(std::string_view key);

    // The image of `key`, loaded on first use by the installed loader (the sprite module decodes
    // PNGs and builds the built-in sprites); null when there is none.
    static const UiImagePixels* FindOrLoad(const std::string& key);
    using Loader = const UiImagePixels* (*)(const std::string& key);
    static void SetLoader(Loader loader);
};

} // namespace Engine::Rendering
