#pragma once
#include "engine/Math.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct stbtt_fontinfo;

namespace Engine::Rendering {

// One TrueType face: its metrics, its kerning and a signed-distance-field atlas of the glyphs the UI
// shows (Latin-1 and a few typographic marks). The atlas is a single-channel image published under
// `AtlasKey()` in the UI textures; a glyph's value is 0.5 on its outline and changes by 0.5 over
// `kDistanceRange` atlas pixels on either side, so the same atlas draws crisp text, and an outline
// around it, at any size.
class Font {
public:
    static constexpr float kAtlasPixelsPerEm = 40.0f;
    static constexpr float kDistanceRange = 6.0f; // atlas pixels from the outline to value 0 (or 1)
    static constexpr int kAtlasWidth = 512;

    struct Glyph {
        int Index = 0;      // glyph index in the face
        float Advance = 0;  // font units
        bool Visible = false; // false for blanks: they advance the pen and draw nothing
        // The glyph's quad around the pen position on the baseline, in font units, y up.
        Vector2 QuadMin{0.0f}, QuadMax{0.0f};
        Vector2 UvMin{0.0f}, UvMax{0.0f};
    };

    // Reads a .ttf file and builds its atlas; null with the reason when the file is unusable.
    static std::unique_ptr<Font> Load(const std::filesystem::path& file, std::string atlasKey, std::string* problem);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& AtlasKey() const { return _atlasKey; }
    float UnitsPerEm() const { return _unitsPerEm; }
    float Ascent() const { return _ascent; }   // font units above the baseline
    float Descent() const { return _descent; } // font units below the baseline, negative
    float LineHeight() const { return _ascent - _descent + _lineGap; }
    // Font units to layout units at `fontSize` (the em size).
    float ScaleFor(float fontSize) const { return fontSize / _unitsPerEm; }

    // The glyph of a code point; characters outside the atlas fall back to "?".
    const Glyph& Find(uint32_t codepoint) const;
    bool Covers(uint32_t codepoint) const { return SlotOf(codepoint) >= 0; }
    // Extra advance between two neighbouring glyphs, in font units (negative pulls them together).
    float Kerning(const Glyph& left, const Glyph& right) const;

    // The code points every atlas holds.
    static const std::vector<uint32_t>& Charset();

private:
    Font() = default;
    int SlotOf(uint32_t codepoint) const;
    bool BuildAtlas(std::string* problem);

    std::string _atlasKey;
    std::vector<uint8_t> _data;
    std::unique_ptr<stbtt_fontinfo> _info;
    float _unitsPerEm = 1, _ascent = 0, _descent = 0, _lineGap = 0;
    std::vector<Glyph> _glyphs;
    std::array<int, 256> _latinSlots{};
    std::unordered_map<uint32_t, int> _otherSlots;
    int _fallbackSlot = 0;
};

} // namespace Engine::Rendering
