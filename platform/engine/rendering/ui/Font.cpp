/*
 * Loads one TrueType face with stb_truetype and prepares what text layout and drawing need from
 * it. Load reads the file, starts the parser and calls BuildAtlas, which fills the glyph table and
 * the slot maps that lookups use afterwards. Metrics and quads are kept in font units; atlas
 * pixels matter only while the atlas is built. The file's bytes stay in the object because stb's
 * font info points into them, and Kerning still reads them.
 */
#include "engine/rendering/ui/Font.h"

#include "engine/FileAccess.h"
#include "engine/rendering/ui/GlyphAtlas.h"
#include "engine/rendering/UiTextureRegistry.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <iterator>
#include <numeric>

namespace Engine::Rendering {
namespace {

constexpr unsigned char kOnEdgeValue = 128;

std::vector<uint32_t> MakeCharset() {
    std::vector<uint32_t> charset;
    for (uint32_t c = 0x20; c <= 0x7E; ++c) charset.push_back(c);
    for (uint32_t c = 0xA0; c <= 0xFF; ++c) charset.push_back(c);
    // Dashes, quotes, bullet, ellipsis and the euro sign: what typed UI texts pick up beyond Latin-1.
    for (uint32_t c : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u, 0x2026u, 0x20ACu})
        charset.push_back(c);
    return charset;
}

} // namespace

const std::vector<uint32_t>& Font::Charset() {
    static const std::vector<uint32_t> charset = MakeCharset();
    return charset;
}

// Defined here because the header only forward-declares stbtt_fontinfo, and the unique_ptr needs
// the full type to delete it.
Font::~Font() = default;

// `problem` must not be null: the failure paths write to it unchecked, and success leaves it
// alone.
std::unique_ptr<Font> Font::Load(const std::filesystem::path& file, std::string atlasKey, std::string* problem) {
    std::unique_ptr<Font> font(new Font());
    font->_atlasKey = std::move(atlasKey);
    // Far above any font a phone's UI uses; a larger file is not one of them.
    constexpr size_t kMaxFontBytes = size_t(32) << 20;
    ReadResult<std::string> bytes = FileAccess::Read(file.string(), kMaxFontBytes);
    if (!bytes) {
        *problem = "a readable font file at \"" + file.string() + "\" (" + bytes.Problem() + ")";
        return nullptr;
    }
    font->_data.assign(bytes->begin(), bytes->end());
    font->_info = std::make_unique<stbtt_fontinfo>();
    const int offset = stbtt_GetFontOffsetForIndex(font->_data.data(), 0);
    if (font->_data.empty() || offset < 0 || !stbtt_InitFont(font->_info.get(), font->_data.data(), offset)) {
        *problem = "a TrueType font, but \"" + file.string() + "\" is not one";
        return nullptr;
    }
    // The scale that maps the em to one pixel is 1 / units per em, so its reciprocal recovers the
    // units: 1/2048 gives 2048.
    font->_unitsPerEm = 1.0f / stbtt_ScaleForMappingEmToPixels(font->_info.get(), 1.0f);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(font->_info.get(), &ascent, &descent, &lineGap);
    font->_ascent = static_cast<float>(ascent);
    font->_descent = static_cast<float>(descent);
    font->_lineGap = static_cast<float>(lineGap);
    if (!font->BuildAtlas(problem)) return nullptr;
    return font;
}

// Renders every glyph first and packs afterwards, since ordering by height needs all the sizes.
bool Font::BuildAtlas(std::string* problem) {
    const stbtt_fontinfo* info = _info.get();
    const float pixelsPerUnit = kAtlasPixelsPerEm / _unitsPerEm;

    struct Bitmap {
        int Slot;
        unsigned char* Pixels;
        int Width, Height, OffsetX, OffsetY;
    };
    std::vector<Bitmap> bitmaps;
    // Slot 0 is a valid glyph, so absence is marked by -1.
    _latinSlots.fill(-1);
    _otherSlots.clear();
    _glyphs.clear();
    for (uint32_t codepoint : Charset()) {
        const int index = stbtt_FindGlyphIndex(info, static_cast<int>(codepoint));
        if (index == 0 && codepoint != ' ') continue; // not in this face: falls back at layout time
        Glyph glyph;
        glyph.Index = index;
        int advance = 0, leftBearing = 0;
        stbtt_GetGlyphHMetrics(info, index, &advance, &leftBearing);
        glyph.Advance = static_cast<float>(advance);
        const int slot = static_cast<int>(_glyphs.size());
        if (codepoint < _latinSlots.size()) _latinSlots[codepoint] = slot;
        else _otherSlots[codepoint] = slot;
        _glyphs.push_back(glyph);

        Bitmap bitmap{slot, nullptr, 0, 0, 0, 0};
        // Pads each glyph by 6 pixels and lets the value fall by 128 / 6, about 21.3, per pixel,
        // so it starts at 128 on the outline and reaches 0 just at the edge of the padding.
        bitmap.Pixels = stbtt_GetGlyphSDF(info, pixelsPerUnit, index, static_cast<int>(kDistanceRange), kOnEdgeValue,
                                          kOnEdgeValue / kDistanceRange, &bitmap.Width, &bitmap.Height,
                                          &bitmap.OffsetX, &bitmap.OffsetY);
        // Blank glyphs such as the space yield no bitmap; they keep their advance and stay
        // invisible.
        if (bitmap.Pixels) bitmaps.push_back(bitmap);
    }
    // Find relies on "?" as its fallback, so a face without it is refused. The bitmaps belong to
    // this method and must be freed before leaving.
    if (SlotOf('?') < 0) {
        for (Bitmap& bitmap : bitmaps) stbtt_FreeSDF(bitmap.Pixels, nullptr);
        *problem = "a font with the Latin characters the UI shows";
        return false;
    }
    _fallbackSlot = SlotOf('?');

    // Tallest first, so glyphs of similar height reach the atlas one after another. From here on
    // slots[i] belongs to bitmaps[i], so the order must not change again.
    std::sort(bitmaps.begin(), bitmaps.end(), [](const Bitmap& a, const Bitmap& b) { return a.Height > b.Height; });
    GlyphAtlas atlas(kAtlasWidth);
    std::vector<GlyphAtlas::Slot> slots(bitmaps.size());
    for (size_t i = 0; i < bitmaps.size(); ++i) {
        slots[i] = atlas.Add(bitmaps[i].Pixels, bitmaps[i].Width, bitmaps[i].Height);
        // The pixels are gone after this; the second loop may use only the sizes and offsets.
        stbtt_FreeSDF(bitmaps[i].Pixels, nullptr);
    }
    // Texture coordinates are divided by the finished image's size, so they can't be worked out
    // before this point.
    const UiImagePixels& image = UiTextureRegistry::Store(_atlasKey, atlas.Finish());

    const Vector2 texel(1.0f / static_cast<float>(image.Width), 1.0f / static_cast<float>(image.Height));
    for (size_t i = 0; i < bitmaps.size(); ++i) {
        const Bitmap& bitmap = bitmaps[i];
        const GlyphAtlas::Slot& slot = slots[i];
        Glyph& glyph = _glyphs[static_cast<size_t>(bitmap.Slot)];
        glyph.Visible = true;
        // The bitmap's offset is its top-left corner with y pointing down.
        const float left = static_cast<float>(bitmap.OffsetX), top = static_cast<float>(-bitmap.OffsetY);
        // With 2048 units per em, one atlas pixel is 51.2 units. An OffsetY of -30 and a height of
        // 40 put the top at 1536 and the bottom at -512. The quad includes the padding, leaving
        // room for outlines.
        glyph.QuadMin = Vector2(left, top - static_cast<float>(bitmap.Height)) / pixelsPerUnit;
        glyph.QuadMax = Vector2(left + static_cast<float>(bitmap.Width), top) / pixelsPerUnit;
        glyph.UvMin = Vector2(static_cast<float>(slot.X), static_cast<float>(slot.Y)) * texel;
        glyph.UvMax = Vector2(static_cast<float>(slot.X + slot.Width), static_cast<float>(slot.Y + slot.Height)) * texel;
    }
    return true;
}

int Font::SlotOf(uint32_t codepoint) const {
    if (codepoint < _latinSlots.size()) return _latinSlots[codepoint];
    auto found = _otherSlots.find(codepoint);
    return found != _otherSlots.end() ? found->second : -1;
}

// Needs a successful BuildAtlas, which guarantees the fallback slot. The reference points into
// _glyphs and must not outlive the font.
const Font::Glyph& Font::Find(uint32_t codepoint) const {
    const int slot = SlotOf(codepoint);
    return _glyphs[static_cast<size_t>(slot >= 0 ? slot : _fallbackSlot)];
}

// Takes indices in the face, not slots, so a character replaced by "?" is kerned as "?".
float Font::Kerning(const Glyph& left, const Glyph& right) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(_info.get(), left.Index, right.Index));
}

} // namespace Engine::Rendering
