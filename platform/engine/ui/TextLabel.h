#pragma once
#include "engine/EnumInfo.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace Engine::UI {

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// A line (or a few wrapped lines) of text inside the element's rectangle, in the UI font. With
// `AutoSize`, the renderer shrinks the size from `FontSize` down to `MinFontSize` until the text fits.
// Labels do not catch pointer events unless told to.
class TextLabel final : public Graphic {
public:
    TextLabel() { _raycastTarget = false; }

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    float MinFontSize() const { return _minFontSize; }
    bool AutoSize() const { return _autoSize; }
    void SetAutoSize(bool value) { _autoSize = value; }
    bool Bold() const { return _bold; }
    void SetBold(bool value) { _bold = value; }
    bool WordWrap() const { return _wordWrap; }
    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment) { _alignment = alignment; }
    // Outline drawn around the glyphs (width 0: none), in canvas units.
    const Color& OutlineColor() const { return _outlineColor; }
    float OutlineWidth() const { return _outlineWidth; }

    static constexpr auto SerializedFields() {
        return std::tuple{MakeField("text", &TextLabel::_text), MakeField("color", &TextLabel::_color),
                          MakeField("raycastTarget", &TextLabel::_raycastTarget), MakeField("fontSize", &TextLabel::_fontSize),
                          MakeField("minFontSize", &TextLabel::_minFontSize), MakeField("autoSize", &TextLabel::_autoSize),
                          MakeField("bold", &TextLabel::_bold), MakeField("wordWrap", &TextLabel::_wordWrap),
                          MakeField("alignment", &TextLabel::_alignment), MakeField("outlineColor", &TextLabel::_outlineColor),
                          MakeField("outlineWidth", &TextLabel::_outlineWidth)};
    }

private:
    std::string _text;
    float _fontSize = 48.0f;
    float _minFontSize = 18.0f;
    bool _autoSize = false;
    bool _bold = true;
    bool _wordWrap = false;
    TextAlignment _alignment = TextAlignment::Center;
    Color _outlineColor{0, 0, 0, 0.5f};
    float _outlineWidth = 0.0f;
};

} // namespace Engine::UI

TESSAROID_ENUM(Engine::UI::TextAlignment, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight)
