#pragma once
#include "engine/rendering/ui/UiDrawList.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Rendering {

// Sprites in the asset database: the built-in shapes, and ".png" files decoded to RGBA textures.
// A PNG used directly as a sprite has no border; a Sprite data asset names a PNG as its "texture"
// and adds a border for slicing. Decoded pictures are UI textures keyed by their asset path.
class SpriteAssets {
public:
    static void Install();

    // The texture of a sprite, decoding its PNG on first use. A texture that cannot be loaded is
    // reported once and then reads as missing, without another attempt.
    static const UiImagePixels* Texture(const std::string& key);

    // Decodes PNG bytes to RGBA, bottom row first; empty with the reason when they are not a PNG.
    static std::optional<UiImagePixels> DecodePng(const std::vector<uint8_t>& bytes, std::string* problem);
};

} // namespace Engine::Rendering
