#pragma once
#include "engine/rendering/ui/UiDrawList.h"

#include <string>
#include <string_view>

namespace Engine::Rendering {

// The images behind UiTextures::Find: glyph atlases, built-in sprites and decoded PNGs, by key.
// Entries are nodes of a map, so a pointer handed out stays valid until its key is replaced or removed.
class UiTextureRegistry {
public:
    // Stores `image` under `key` (replacing what was there) and gives it a version no earlier image had.
    static const UiImagePixels& Store(const std::string& key, UiImagePixels image);
    static const UiImagePixels* Find(std::string_view key);
    static void Remove(std::string_view key);
};

} // namespace Engine::Rendering
