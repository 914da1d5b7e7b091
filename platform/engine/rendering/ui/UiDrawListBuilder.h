#pragma once
#include <vector>
#include "engine/Math.h"
#include "engine/rendering/ui/TextLayout.h"
#include "engine/rendering/ui/UiDrawList.h"

#include <string>

namespace Engine {
class GameObject;
namespace UI {
class Canvas;
class Image;
class TextLabel;
class RectTransform;
} // namespace UI
} // namespace Engine

namespace Engine::Rendering {

// Turns the live canvases into a UiDrawList. Geometry is made in canvas units and mapped to the
// canvas's space as the last step, exactly as RectTransform::GetWorldCorners maps corners. The
// builder keeps its scratch buffers and reuses the list's commands in place (their texture keys
// keep their storage), so rebuilding an unchanged UI allocates nothing once warm.
//
// Triangles wind counter-clockwise with y up; quads list their corners bottom-left, bottom-right,
// top-right, top-left.
class UiDrawListBuilder {
public:
    void Build(const Vector2& screenSize, UiDrawList& out);

private:
    // How one command draws: compared field by field to merge neighbours.
    struct Style {
        const std::string* TextureKey = nullptr;
        bool DistanceField = false;
        float OutlineWidth = 0.0f;
        Color OutlineColor{0, 0, 0, 0};
        bool Blur = false;
        float BlurSize = 0.0f;
    };
    // The element being drawn: its rectangle in canvas units and how its own units scale to them.
    struct Element {
        Vector2 Min{0.0f}, Max{0.0f};
        Vector2 LocalSize{0.0f};
        Vector2 Scale{1.0f};
    };

    void BuildCanvas(UI::Canvas& canvas, const Vector2& pixelScale);
    void DrawTree(const GameObject& object, float inheritedAlpha, bool isRoot);
    void DrawImage(const UI::Image& image, const UI::RectTransform& rect, float alpha);
    void DrawText(const UI::TextLabel& label, const UI::RectTransform& rect, float alpha);
    void DrawSliced(const Element& element, const Vector4& border, const Vector2& textureSize, const Color& tint,
                    const Style& style);
    void DrawFilled(const UI::Image& image, const Element& element, const Color& tint, const Style& style);
    void DrawRadial(const Element& element, float amount, int origin, const Color& tint, const Style& style);

    static Element ElementOf(const UI::RectTransform& rect);
    Vector3 Map(const Vector2& canvasPoint) const;
    uint32_t AddVertex(const Vector2& canvasPoint, const Vector2& uv, const Color& tint);
    // Adds a quad's corners and triangles; Commit makes them part of a command.
    void PushQuad(const Vector2& min, const Vector2& max, const Vector2& uvMin, const Vector2& uvMax, const Color& tint);
    // Closes the primitives whose indices start at `firstIndex`, merging them into the last command
    // when it draws the same way.
    void Commit(uint32_t firstIndex, const Style& style);
    UiDrawCommand& NextCommand();

    std::vector<UI::Canvas*> _roots; // kept between frames
    UiDrawList* _out = nullptr;
    size_t _batchIndex = 0;
    size_t _usedCommands = 0;
    // Canvas units to output space.
    bool _worldSpace = false;
    Vector2 _screenScale{1.0f};
    Vector2 _worldOrigin{0.0f};
    Matrix4 _placement{1.0f};
    TextLayout _text;
};

} // namespace Engine::Rendering
