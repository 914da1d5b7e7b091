#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine::Rendering {

struct UiImagePixels;

// GPU textures of the UI images (glyph atlases, sprites), by the key UiTextures knows them by.
// An image is uploaded the first time it is drawn and again whenever its version changes; "" (and
// any key without an image) is plain white.
class GlTextureCache {
public:
    GlTextureCache();
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The texture to bind for `key`; counts uploads into `uploads`.
    uint32_t Get(const std::string& key, int& uploads);
    uint32_t White() const { return _white; }
    size_t Size() const { return _entries.size(); }
    // Frees every image's texture; each is uploaded again when next drawn.
    void Clear();

private:
    struct Entry {
        uint32_t Texture = 0;
        uint64_t Version = 0;
        int Width = 0, Height = 0, Channels = 0;
        bool DistanceField = false;
    };
    void Upload(Entry& entry, const UiImagePixels& image);

    uint32_t _white = 0;
    // A one-channel mask widened to white RGBA before upload; kept to reuse its memory.
    std::vector<uint8_t> _expanded;
    std::unordered_map<std::string, Entry> _entries;
};

} // namespace Engine::Rendering
