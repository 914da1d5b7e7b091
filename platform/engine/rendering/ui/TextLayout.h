#pragma once
#include "engine/Math.h"
#include "engine/ui/TextLabel.h"

#include <string_view>
#include <vector>

namespace Engine::Rendering {

class Font;

// How a text is set: the label's own settings, free of any scene object.
struct TextSettings {
    float FontSize = 48.0f;
    float MinFontSize = 18.0f; // the smallest size auto size shrinks to
    bool AutoSize = false;     // shrink from FontSize towards MinFontSize until the text fits
    bool Bold = true;
    bool WordWrap = false;
    UI::TextAlignment Alignment = UI::TextAlignment::Center;

    static TextSettings Of(const UI::TextLabel& label);
};

// Sets UTF-8 text in the UI font: lines (explicit "\n", and word wrap at the rectangle's width),
// kerning, the nine alignments and auto size. Sizes are em sizes in layout units (canvas units for
// labels); a text that does not fit overflows its rectangle, aligned as asked. The buffers are kept
// between calls, so laying out every label every frame allocates nothing once warm.
class TextLayout {
public:
    struct PlacedGlyph {
        Vector2 Min{0.0f}, Max{0.0f}; // from the rectangle's bottom-left corner
        Vector2 UvMin{0.0f}, UvMax{0.0f};
    };

    // The size of `text` at `fontSize`: the widest line and the height of all lines, wrapped at
    // `wrapWidth` when it is positive. Zero when no UI font is available.
    static Vector2 Measure(std::string_view text, float fontSize, bool bold = true, float wrapWidth = 0.0f);

    // Lays `text` out in a rectangle of `size`; false (and no glyphs) when no UI font is available.
    bool Layout(std::string_view text, const Vector2& size, const TextSettings& settings);

    const std::vector<PlacedGlyph>& Glyphs() const { return _glyphs; }
    const Font* UsedFont() const { return _font; }
    float FontSize() const { return _fontSize; }  // after auto size
    Vector2 TextSize() const { return _textSize; } // widest line by the lines' height, at FontSize()
    int LineCount() const { return static_cast<int>(_lines.size()); }
    bool Fits() const { return _fits; }

private:
    struct Line {
        size_t Begin = 0, End = 0; // bytes of the text, trailing blanks left out
        float Width = 0;           // font units
    };

    // Breaks the text into lines no wider than `wrapUnits` font units (no wrapping when <= 0).
    // False when a word was wider than the line and had to be split.
    bool BreakLines(std::string_view text, float wrapUnits);
    Vector2 BlockUnits() const;
    bool FitsAt(std::string_view text, float fontSize, const Vector2& size, bool wrap);
    void PlaceGlyphs(std::string_view text, const Vector2& size, UI::TextAlignment alignment);

    const Font* _font = nullptr;
    std::vector<Line> _lines;
    std::vector<PlacedGlyph> _glyphs;
    float _fontSize = 0.0f;
    Vector2 _textSize{0.0f};
    bool _fits = true;
};

} // namespace Engine::Rendering
