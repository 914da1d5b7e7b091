/*
 * Breaks UTF-8 text into lines, settles the font size and places a quad for each visible glyph. In
 * Layout, FitsAt runs BreakLines and measures the result with BlockUnits, auto size repeats that
 * at smaller sizes, and PlaceGlyphs walks the lines left by the last run. Lines hold byte offsets
 * and widths in font units, so PlaceGlyphs needs the same text that was broken, and the scale is
 * applied afterwards. _font must be set before these helpers run.
 */
#include "engine/rendering/ui/TextLayout.h"

#include "engine/rendering/ui/Font.h"
#include "engine/rendering/ui/Fonts.h"

#include <algorithm>

namespace Engine::Rendering {
namespace {

constexpr uint32_t kReplacement = 0xFFFD;
constexpr size_t kNone = static_cast<size_t>(-1);
// Slack for float rounding when comparing a text with its rectangle.
constexpr float kFitSlack = 1e-4f;

// Decodes one UTF-8 sequence at `i` and moves past it; a malformed byte reads as U+FFFD.
uint32_t NextCodepoint(std::string_view text, size_t& i) {
    const auto byte = [&](size_t at) { return static_cast<uint8_t>(text[at]); };
    const uint8_t lead = byte(i);
    int length = 0;
    uint32_t codepoint = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codepoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codepoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codepoint = lead & 0x07;
    } else {
        ++i;
        return kReplacement;
    }
    // A sequence cut off by the end of the text gives up one byte, and the bytes left over are
    // decoded on their own.
    if (i + length > text.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k < length; ++k) {
        const uint8_t next = byte(i + k);
        if ((next & 0xC0) != 0x80) {
            // Skipping just the lead byte keeps what follows: in the bytes E2 41 42 the first
            // reads as U+FFFD, and "AB" survives.
            ++i;
            return kReplacement;
        }
        // Each continuation byte adds six bits: C3 A9 starts as 0x03 and becomes (0x03 << 6) |
        // 0x29 = 0xE9.
        codepoint = (codepoint << 6) | (next & 0x3F);
    }
    i += length;
    return codepoint;
}

// Tabs read as spaces; other control characters take no room.
enum class CharKind { Newline, Control, Blank, Visible };
// Takes the codepoint by reference so that a tab is rewritten for the caller, who then looks up
// the space glyph.
CharKind KindOf(uint32_t& codepoint) {
    if (codepoint == '\n') return CharKind::Newline;
    if (codepoint == '\t') codepoint = ' ';
    if (codepoint == ' ') return CharKind::Blank;
    if (codepoint < 0x20 || codepoint == 0x7F) return CharKind::Control;
    return CharKind::Visible;
}

} // namespace

TextSettings TextSettings::Of(const UI::TextLabel& label) {
    TextSettings settings;
    settings.FontSize = label.FontSize();
    settings.MinFontSize = label.MinFontSize();
    settings.AutoSize = label.AutoSize();
    settings.Bold = label.Bold();
    settings.WordWrap = label.WordWrap();
    settings.Alignment = label.Alignment();
    return settings;
}

Vector2 TextLayout::Measure(std::string_view text, float fontSize, bool bold, float wrapWidth) {
    TextLayout layout;
    layout._font = Fonts::Get(bold);
    if (!layout._font || fontSize <= 0.0f) return Vector2(0.0f);
    const float scale = layout._font->ScaleFor(fontSize);
    // Dividing by the scale turns the width into font units: 200 at a scale of 0.05 is 4000.
    layout.BreakLines(text, wrapWidth > 0.0f ? wrapWidth / scale : 0.0f);
    return layout.BlockUnits() * scale;
}

// Leaves at least one line, even for empty text, and a final "\n" adds an empty one: "a\n" gives
// two lines.
bool TextLayout::BreakLines(std::string_view text, float wrapUnits) {
    _lines.clear();
    const Font& font = *_font;
    bool whole = true;
    size_t i = 0;
    for (;;) {
        Line line{i, i, 0.0f};
        float pen = 0.0f; // includes trailing blanks, which the line's width leaves out
        // The latest place to wrap: the line would end at `breakEnd` with `breakWidth`, and the
        // next one would start at `resume`.
        size_t breakEnd = kNone, resume = kNone;
        float breakWidth = 0.0f;
        bool afterBlank = false;
        const Font::Glyph* previous = nullptr;
        bool ended = false;
        while (i < text.size()) {
            const size_t at = i;
            uint32_t codepoint = NextCodepoint(text, i);
            const CharKind kind = KindOf(codepoint);
            if (kind == CharKind::Newline) {
                ended = true;
                break;
            }
            if (kind == CharKind::Control) continue;
            const Font::Glyph& glyph = font.Find(codepoint);
            const float advance = glyph.Advance + (previous ? font.Kerning(*previous, glyph) : 0.0f);
            if (kind == CharKind::Blank) {
                // The first blank of a run fixes where the line would end, while `resume` moves on
                // with each blank, so the whole run disappears at a wrap.
                if (!afterBlank) {
                    breakEnd = line.End;
                    breakWidth = line.Width;
                }
                afterBlank = true;
                resume = i;
                pen += advance;
                previous = &glyph;
                continue;
            }
            // Requiring a visible character on the line first makes every wrapped line consume
            // something; without it, a width narrower than one glyph would loop forever.
            if (wrapUnits > 0.0f && pen + advance > wrapUnits * (1.0f + kFitSlack) && line.End > line.Begin) {
                // With advances of 10, no kerning and a width of 45, "ab cde" reaches 50 at "d".
                // The line goes back to "ab", width 20, and the next starts at "c". A break at the
                // line's start is refused, as it would leave an empty line.
                if (breakEnd != kNone && breakEnd > line.Begin) {
                    line.End = breakEnd;
                    line.Width = breakWidth;
                    i = resume;
                } else {
                    whole = false; // a word longer than the line: split it before this character
                    // At the same width "abcdef" splits into "abcd" and "ef".
                    i = at;
                }
                ended = true;
                break;
            }
            afterBlank = false;
            pen += advance;
            line.End = i;
            line.Width = pen;
            previous = &glyph;
        }
        _lines.push_back(line);
        // A line ended by "\n" goes on after it, a wrapped one where the next word starts.
        if (!ended) break;
    }
    return whole;
}

Vector2 TextLayout::BlockUnits() const {
    // Also keeps the unsigned size() - 1 below from wrapping around.
    if (_lines.empty()) return Vector2(0.0f);
    float width = 0.0f;
    for (const Line& line : _lines) width = std::max(width, line.Width);
    const Font& font = *_font;
    // The first line takes ascent to descent and each further one a line height: ascent 900,
    // descent -200 and line height 1200 give 1100 + 2400 = 3500 for three lines.
    const float height = font.Ascent() - font.Descent() + static_cast<float>(_lines.size() - 1) * font.LineHeight();
    return Vector2(width, height);
}

// Overwrites _lines, so the last call decides what gets placed. A split word counts as not
// fitting, which makes auto size shrink the text until its words stay whole, if the minimum size
// allows.
bool TextLayout::FitsAt(std::string_view text, float fontSize, const Vector2& size, bool wrap) {
    const float scale = _font->ScaleFor(fontSize);
    const bool whole = BreakLines(text, wrap ? size.x / scale : 0.0f);
    const Vector2 block = BlockUnits() * scale;
    return whole && block.x <= size.x * (1.0f + kFitSlack) && block.y <= size.y * (1.0f + kFitSlack);
}

bool TextLayout::Layout(std::string_view text, const Vector2& size, const TextSettings& settings) {
    _glyphs.clear();
    _lines.clear();
    _textSize = Vector2(0.0f);
    _fontSize = settings.FontSize;
    _fits = true;
    _font = Fonts::Get(settings.Bold);
    // With a font but no positive size, the call succeeds with no glyphs and Fits() stays true.
    if (!_font || settings.FontSize <= 0.0f) return _font != nullptr;

    _fits = FitsAt(text, settings.FontSize, size, settings.WordWrap);
    if (!_fits && settings.AutoSize) {
        // The clamp keeps the minimum from exceeding the wanted size, so auto size does not
        // enlarge text.
        const float smallest = std::clamp(settings.MinFontSize, 0.0f, settings.FontSize);
        if (!settings.WordWrap) {
            // Unwrapped text scales linearly with its size: the largest size that fits is exact.
            const Vector2 block = BlockUnits() * _font->ScaleFor(settings.FontSize);
            // The tighter side decides: a 200 by 50 block in a 100 by 40 rectangle gives 0.5 and
            // 0.8, so size 48 becomes 24, unless the minimum is larger.
            float ratio = 1.0f;
            if (block.x > 0.0f) ratio = std::min(ratio, size.x / block.x);
            if (block.y > 0.0f) ratio = std::min(ratio, size.y / block.y);
            _fontSize = std::max(smallest, settings.FontSize * std::max(ratio, 0.0f));
        } else {
            // Wrapping changes in steps as words move between lines: search for the largest fitting size.
            float low = smallest, high = settings.FontSize;
            // If even the smallest size overflows, the search is skipped and that size is used.
            if (FitsAt(text, low, size, true)) {
                // `low` has fitted and `high` has not, at every step. Sixteen halvings narrow a
                // range of 18 to 48 to about 0.0005.
                for (int step = 0; step < 16; ++step) {
                    const float middle = 0.5f * (low + high);
                    if (FitsAt(text, middle, size, true)) low = middle;
                    else high = middle;
                }
            }
            _fontSize = low;
        }
        // Breaks the lines again at the chosen size, because the last size tried may have been a
        // rejected one.
        _fits = FitsAt(text, _fontSize, size, settings.WordWrap);
    }
    _textSize = BlockUnits() * _font->ScaleFor(_fontSize);
    PlaceGlyphs(text, size, settings.Alignment);
    return true;
}

void TextLayout::PlaceGlyphs(std::string_view text, const Vector2& size, UI::TextAlignment alignment) {
    using UI::TextAlignment;
    const Font& font = *_font;
    const float scale = font.ScaleFor(_fontSize);
    const int column = static_cast<int>(alignment) % 3; // left, centre, right
    const int row = static_cast<int>(alignment) / 3;    // top, middle, bottom

    const float blockHeight = _textSize.y;
    float top = size.y; // top of the block
    // A block 40 high in a rectangle 100 high gets its top at 70 and its bottom at 30; a taller
    // block overflows equally above and below.
    if (row == 1) top = 0.5f * (size.y + blockHeight);
    else if (row == 2) top = blockHeight;
    float baseline = top - font.Ascent() * scale;

    for (const Line& line : _lines) {
        const float width = line.Width * scale;
        float pen = 0.0f;
        if (column == 1) pen = 0.5f * (size.x - width);
        else if (column == 2) pen = size.x - width;
        const Font::Glyph* previous = nullptr;
        for (size_t i = line.Begin; i < line.End;) {
            uint32_t codepoint = NextCodepoint(text, i);
            const CharKind kind = KindOf(codepoint);
            if (kind == CharKind::Control || kind == CharKind::Newline) continue;
            const Font::Glyph& glyph = font.Find(codepoint);
            // Kerning and advances add up as in BreakLines, blanks included, so the pen ends at
            // the width used for alignment.
            if (previous) pen += font.Kerning(*previous, glyph) * scale;
            // A glyph that is not visible adds no quad but still moves the pen.
            if (glyph.Visible) {
                PlacedGlyph placed;
                placed.Min = Vector2(pen, baseline) + glyph.QuadMin * scale;
                placed.Max = Vector2(pen, baseline) + glyph.QuadMax * scale;
                placed.UvMin = glyph.UvMin;
                placed.UvMax = glyph.UvMax;
                _glyphs.push_back(placed);
            }
            pen += glyph.Advance * scale;
            previous = &glyph;
        }
        baseline -= font.LineHeight() * scale;
    }
}

} // namespace Engine::Rendering
