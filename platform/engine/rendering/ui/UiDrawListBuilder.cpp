/*
 * Turns the active root canvases into vertices, indices and draw commands. Build starts each
 * canvas, BuildCanvas sets up its mapping to the screen or the world, and DrawTree visits the
 * objects parent first, passing group alpha down. The draw methods append triangles and then call
 * Commit, which covers them with a new command or extends the last one. Vertices and indices are
 * shared by the whole list, commands belong to one canvas. The methods below Build rely on the
 * output pointer, batch index and mapping set on the way down, so they work only during a Build.
 */
#include "engine/rendering/ui/UiDrawListBuilder.h"

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Sprite.h"
#include "engine/rendering/ui/Font.h"
#include "engine/rendering/ui/SpriteAssets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine::Rendering {
namespace {

// A static string, because Style keeps a pointer to its key and Commit reads through it later.
const std::string& PlainWhite() {
    static const std::string key;
    return key;
}

// The widest outline a distance field can hold: past it the outline would reach the glyph quad's edge.
constexpr float kMaxOutlineWidth = 0.45f;

// The point of the unit square's outline seen from its centre at `turns` clockwise from straight up.
Vector2 OnSquare(float turns) {
    // Sine for x and cosine for y make the angle run clockwise from the top. Dividing by the
    // larger part, which is at least about 0.707, pushes the point out to the square: 0.125 turns
    // gives (1, 1), and 0.0625 turns gives about (0.414, 1).
    const float angle = turns * 6.283185307179586f;
    const Vector2 direction(std::sin(angle), std::cos(angle));
    return direction / std::max(std::abs(direction.x), std::abs(direction.y));
}

} // namespace

void UiDrawListBuilder::Build(const Vector2& screenSize, UiDrawList& out) {
    _out = &out;
    out.Vertices.clear();
    out.Indices.clear();
    // The layout works in the screen's logical pixels; a drawable of another size gets the same picture.
    const Vector2 logical = Screen::Size();
    // Stays at 1 on an axis where either size is not positive. A drawable 1920 wide over a logical
    // width of 960 gives 2.
    Vector2 pixelScale(1.0f);
    if (logical.x > 0.0f && screenSize.x > 0.0f) pixelScale.x = screenSize.x / logical.x;
    if (logical.y > 0.0f && screenSize.y > 0.0f) pixelScale.y = screenSize.y / logical.y;

    size_t used = 0;
    UI::Canvas::RootCanvasesInDrawOrder(_roots);
    for (UI::Canvas* canvas : _roots) {
        if (!canvas->IsActiveAndEnabled()) continue;
        // Batches from the previous build are taken over together with the capacity of their
        // command vectors; a new one is added only when they run out.
        if (used == out.Canvases.size()) out.Canvases.emplace_back();
        _batchIndex = used++;
        BuildCanvas(*canvas, pixelScale);
    }
    // Drops batches left from a build that had more canvases.
    out.Canvases.resize(used);
    _out = nullptr;
}

void UiDrawListBuilder::BuildCanvas(UI::Canvas& canvas, const Vector2& pixelScale) {
    // This reference stays valid because Canvases grows only in Build, between canvases.
    UiCanvasBatch& batch = _out->Canvases[_batchIndex];
    _usedCommands = 0;
    _worldSpace = canvas.GetRenderMode() == UI::RenderMode::WorldSpace;
    batch.WorldSpace = _worldSpace;
    batch.WorldCamera = _worldSpace ? canvas.WorldCamera() : nullptr;
    if (_worldSpace) {
        const UI::RectTransform& root = canvas.Rect();
        // The pivot in canvas coordinates, which Map subtracts so that the pivot lands on the
        // transform's own origin. A size of 800 by 600 with pivot (0.5, 0.5) gives (400, 300).
        _worldOrigin = root.SizeDelta() * root.Pivot();
        _placement = canvas.GetTransform().LocalToWorldMatrix();
    } else {
        // From canvas units straight to drawable pixels: a scale factor of 2 with a pixel scale of
        // 1.5 turns 100 into 300.
        _screenScale = canvas.ScaleFactor() * pixelScale;
    }
    // Starts from the parent's alpha, since DrawTree multiplies in the canvas object's own groups;
    // starting from the object itself would count them twice.
    const Transform* parent = canvas.GetTransform().Parent();
    const float inherited = parent ? UI::CanvasGroup::EffectiveAlpha(parent->GetGameObject()) : 1.0f;
    DrawTree(canvas.GetGameObject(), inherited, true);
    // Cuts off commands left in this batch by an earlier build, whose index ranges no longer
    // apply.
    batch.Commands.resize(_usedCommands);
}

void UiDrawListBuilder::DrawTree(const GameObject& object, float inheritedAlpha, bool isRoot) {
    if (!object.ActiveInHierarchy()) return;
    // The root canvas was already checked in Build.
    if (!isRoot) {
        // A disabled nested canvas hides its part of the tree.
        if (const UI::Canvas* nested = object.GetComponent<UI::Canvas>(); nested && !nested->Enabled()) return;
    }
    float groupAlpha = 1.0f;
    bool ignoreParents = false;
    for (const auto& component : object.Components()) {
        if (const auto* group = dynamic_cast<const UI::CanvasGroup*>(component.get())) {
            groupAlpha *= group->Alpha();
            ignoreParents = ignoreParents || group->IgnoreParentGroups();
        }
    }
    // Ignoring parents drops just the inherited part: 0.5 from above and 0.8 here give 0.4, or 0.8
    // when a group on this object ignores its parents.
    const float alpha = (ignoreParents ? 1.0f : inheritedAlpha) * groupAlpha;

    // An object without a RectTransform draws nothing, but its children are still visited.
    // Components draw in their stored order.
    if (const auto* rect = object.GetComponent<UI::RectTransform>()) {
        for (const auto& component : object.Components()) {
            if (const auto* image = dynamic_cast<const UI::Image*>(component.get())) {
                if (image->IsActiveAndEnabled()) DrawImage(*image, *rect, alpha);
            } else if (const auto* label = dynamic_cast<const UI::TextLabel*>(component.get())) {
                if (label->IsActiveAndEnabled()) DrawText(*label, *rect, alpha);
            }
        }
    }
    // Children stay visited at group alpha 0: a group below may ignore its parents.
    const Transform& transform = object.GetTransform();
    // Children come after their parent and in sibling order, so later ones are painted on top.
    for (int i = 0; i < transform.ChildCount(); ++i) DrawTree(transform.GetChild(i).GetGameObject(), alpha, false);
}

// Scale is the ratio of the size on the canvas to the rectangle's own size: 150 over 100 gives
// 1.5. A side of zero gives 1 instead of a division by zero.
UiDrawListBuilder::Element UiDrawListBuilder::ElementOf(const UI::RectTransform& rect) {
    const Rect canvasRect = rect.CanvasRect();
    const Rect local = rect.GetRect();
    Element element;
    element.Min = Vector2(canvasRect.X, canvasRect.Y);
    element.Max = element.Min + Vector2(canvasRect.Width, canvasRect.Height);
    element.LocalSize = Vector2(local.Width, local.Height);
    element.Scale.x = local.Width != 0.0f ? canvasRect.Width / local.Width : 1.0f;
    element.Scale.y = local.Height != 0.0f ? canvasRect.Height / local.Height : 1.0f;
    return element;
}

void UiDrawListBuilder::DrawImage(const UI::Image& image, const UI::RectTransform& rect, float alpha) {
    const Color& color = image.GetColor();
    const Color tint(color.r, color.g, color.b, color.a * alpha);
    // Nothing visible would be drawn, so the texture is not even asked for and no PNG gets decoded
    // for it.
    if (tint.a <= 0.0f) return;

    Style style;
    style.TextureKey = &PlainWhite();
    const UiImagePixels* texture = nullptr;
    const Sprite* sprite = image.GetSprite().get();
    if (sprite && !sprite->Texture().empty() && sprite->Texture() != Sprite::kWhite) {
        // A texture that cannot be loaded leaves the plain colour, as an image without a sprite.
        texture = SpriteAssets::Texture(sprite->Texture());
        if (texture) style.TextureKey = &sprite->Texture();
    }
    if (const auto& material = image.GetMaterial()) {
        const float size = material->GetFloat("_Size");
        if (size > 0.0f) {
            style.Blur = true;
            style.BlurSize = size;
        }
    }

    Element element = ElementOf(rect);
    // Empty rectangles end here, which also keeps the division by the height below from meeting
    // zero.
    if (element.Max.x <= element.Min.x || element.Max.y <= element.Min.y) return;
    if (image.PreserveAspect() && texture && texture->Width > 0 && texture->Height > 0 &&
        image.Type() != UI::ImageType::Sliced) {
        // Shrink one side to the texture's proportions, keeping the pivot where it is.
        const Vector2 size = element.Max - element.Min;
        const float textureAspect = static_cast<float>(texture->Width) / static_cast<float>(texture->Height);
        const Vector2 pivot = rect.Pivot();
        Vector2 fitted = size;
        // A square texture in a 200 by 100 rectangle becomes 100 by 100. With pivot x at 0.5 the
        // left edge moves by (200 - 100) * 0.5 = 50, so it ends up centred.
        if (textureAspect > size.x / size.y) fitted.y = size.x / textureAspect;
        else fitted.x = size.y * textureAspect;
        element.Min += (size - fitted) * pivot;
        element.Max = element.Min + fitted;
    }

    switch (image.Type()) {
    case UI::ImageType::Sliced:
        // Without a texture or a border there is nothing to slice, and the image is drawn as one
        // plain quad below.
        if (texture && sprite->Border() != Vector4(0.0f)) {
            DrawSliced(element, sprite->Border(),
                       Vector2(static_cast<float>(texture->Width), static_cast<float>(texture->Height)), tint, style);
            return;
        }
        break;
    case UI::ImageType::Filled:
        DrawFilled(image, element, tint, style);
        return;
    case UI::ImageType::Simple:
        break;
    }
    // Taken before any triangle is added; Commit works out the index count from it.
    const auto first = static_cast<uint32_t>(_out->Indices.size());
    PushQuad(element.Min, element.Max, Vector2(0.0f), Vector2(1.0f), tint);
    Commit(first, style);
}

void UiDrawListBuilder::DrawSliced(const Element& element, const Vector4& border, const Vector2& textureSize,
                                   const Color& tint, const Style& style) {
    // The border is in texture pixels, drawn as that many of the element's own units, and shrinks
    // evenly when the element is smaller than its two borders.
    const Vector2 size = element.Max - element.Min;
    // The border's x, y, z and w are the left, bottom, right and top sides.
    Vector2 low(border.x * element.Scale.x, border.y * element.Scale.y);
    Vector2 high(border.z * element.Scale.x, border.w * element.Scale.y);
    for (int axis = 0; axis < 2; ++axis) {
        const float both = low[axis] + high[axis];
        // Borders of 30 and 10 in a width of 20 are halved to 15 and 5, so they meet without
        // overlapping and the middle column vanishes.
        if (both > size[axis] && both > 0.0f) {
            low[axis] *= size[axis] / both;
            high[axis] *= size[axis] / both;
        }
    }
    const std::array<float, 4> xs = {element.Min.x, element.Min.x + low.x, element.Max.x - high.x, element.Max.x};
    const std::array<float, 4> ys = {element.Min.y, element.Min.y + low.y, element.Max.y - high.y, element.Max.y};
    // Texture coordinates keep the full border even when it was shrunk, so a corner is squeezed
    // rather than cropped.
    const std::array<float, 4> us = {0.0f, border.x / textureSize.x, 1.0f - border.z / textureSize.x, 1.0f};
    const std::array<float, 4> vs = {0.0f, border.y / textureSize.y, 1.0f - border.w / textureSize.y, 1.0f};

    const auto first = static_cast<uint32_t>(_out->Indices.size());
    // Neighbouring cells share their corners: 16 vertices serve all nine cells.
    uint32_t grid[4][4];
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            grid[row][column] = AddVertex(Vector2(xs[column], ys[row]), Vector2(us[column], vs[row]), tint);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Skips cells without area, such as those of a side whose border is 0.
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;
            const uint32_t bl = grid[row][column], br = grid[row][column + 1];
            const uint32_t tr = grid[row + 1][column + 1], tl = grid[row + 1][column];
            _out->Indices.insert(_out->Indices.end(), {bl, br, tr, bl, tr, tl});
        }
    }
    Commit(first, style);
}

// Draws the filled share of the image, cutting the texture coordinates along with the rectangle so
// that the picture is uncovered, not squeezed.
void UiDrawListBuilder::DrawFilled(const UI::Image& image, const Element& element, const Color& tint,
                                   const Style& style) {
    const float amount = std::clamp(image.FillAmount(), 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    const int origin = image.FillOrigin();
    if (image.GetFillMethod() == UI::FillMethod::Radial360) {
        DrawRadial(element, amount, origin, tint, style);
        return;
    }
    // Axis 0 is x and axis 1 is y, so one calculation serves both directions.
    const int axis = image.GetFillMethod() == UI::FillMethod::Horizontal ? 0 : 1;
    Vector2 min = element.Min, max = element.Max;
    Vector2 uvMin(0.0f), uvMax(1.0f);
    const float filled = (max[axis] - min[axis]) * amount;
    // At a width of 200 and an amount of 0.25, 50 units remain: from the right the coordinates run
    // from 0.75 to 1, otherwise from 0 to 0.25. Any origin other than 1 counts as left or bottom.
    if (origin == 1) { // from the right, or the top
        min[axis] = max[axis] - filled;
        uvMin[axis] = 1.0f - amount;
    } else {
        max[axis] = min[axis] + filled;
        uvMax[axis] = amount;
    }
    const auto first = static_cast<uint32_t>(_out->Indices.size());
    PushQuad(min, max, uvMin, uvMax, tint);
    Commit(first, style);
}

void UiDrawListBuilder::DrawRadial(const Element& element, float amount, int origin, const Color& tint,
                                   const Style& style) {
    // A fan around the centre, clockwise from the origin (0 top, 1 right, 2 bottom, 3 left). Angles are
    // taken on the unit square stretched over the rectangle, so a quarter turn covers one quadrant.
    const float start = static_cast<float>(((origin % 4) + 4) % 4) * 0.25f;
    const Vector2 centre = 0.5f * (element.Min + element.Max);
    const Vector2 half = 0.5f * (element.Max - element.Min);
    // Square coordinates run from -1 to 1 and are mapped both to the rectangle and to texture
    // coordinates from 0 to 1, so the picture stays in place as the fill grows.
    const auto point = [&](const Vector2& square) { return AddVertex(centre + square * half, 0.5f * (square + 1.0f), tint); };

    const auto first = static_cast<uint32_t>(_out->Indices.size());
    const uint32_t hub = point(Vector2(0.0f));
    uint32_t previous = point(OnSquare(start));
    // Seen from the start, the square's corners always lie an eighth, three eighths... of a turn on.
    for (float corner : {0.125f, 0.375f, 0.625f, 0.875f}) {
        // Corners within the fill get a vertex of their own, because a straight edge past one
        // would cut it off. Half a turn passes 0.125 and 0.375, then closes at 0.5 with a third
        // triangle.
        if (corner >= amount) break;
        const uint32_t next = point(OnSquare(start + corner));
        // The points advance clockwise, so the newer one comes before the older to keep the
        // triangle counter-clockwise like the quads.
        _out->Indices.insert(_out->Indices.end(), {hub, next, previous});
        previous = next;
    }
    const uint32_t last = point(OnSquare(start + amount));
    _out->Indices.insert(_out->Indices.end(), {hub, last, previous});
    Commit(first, style);
}

void UiDrawListBuilder::DrawText(const UI::TextLabel& label, const UI::RectTransform& rect, float alpha) {
    const Color& color = label.GetColor();
    const Color tint(color.r, color.g, color.b, color.a * alpha);
    if (tint.a <= 0.0f || label.Text().empty()) return;
    const Element element = ElementOf(rect);
    // The text is laid out in the element's own size and scaled afterwards, so scaling a label
    // does not move its line breaks.
    if (!_text.Layout(label.Text(), element.LocalSize, TextSettings::Of(label)) || _text.Glyphs().empty()) return;

    Style style;
    style.TextureKey = &_text.UsedFont()->AtlasKey();
    style.DistanceField = true;
    const Color& outline = label.OutlineColor();
    if (label.OutlineWidth() > 0.0f && outline.a > 0.0f && _text.FontSize() > 0.0f) {
        // Canvas units at this size to the field's values: the field drops by 0.5 over kDistanceRange
        // atlas pixels, and one em is kAtlasPixelsPerEm of them.
        const float atlasPixels = label.OutlineWidth() * Font::kAtlasPixelsPerEm / _text.FontSize();
        // With a range of six atlas pixels, an outline 3 pixels wide becomes 3 * 0.5 / 6 = 0.25,
        // and the cap is reached at 5.4 pixels.
        style.OutlineWidth = std::min(atlasPixels * 0.5f / Font::kDistanceRange, kMaxOutlineWidth);
        // Multiplying by the tint's alpha makes the outline fade together with the label and its
        // groups.
        style.OutlineColor = Color(outline.r, outline.g, outline.b, outline.a * tint.a);
    }
    // The label's glyphs share one style, so a single Commit covers them.
    const auto first = static_cast<uint32_t>(_out->Indices.size());
    for (const TextLayout::PlacedGlyph& glyph : _text.Glyphs())
        PushQuad(element.Min + glyph.Min * element.Scale, element.Min + glyph.Max * element.Scale, glyph.UvMin,
                 glyph.UvMax, tint);
    Commit(first, style);
}

Vector3 UiDrawListBuilder::Map(const Vector2& canvasPoint) const {
    // The fourth component is 1 so that the matrix's translation applies to the point.
    if (_worldSpace) return Vector3(_placement * Vector4(canvasPoint - _worldOrigin, 0.0f, 1.0f));
    return Vector3(canvasPoint * _screenScale, 0.0f);
}

uint32_t UiDrawListBuilder::AddVertex(const Vector2& canvasPoint, const Vector2& uv, const Color& tint) {
    const auto index = static_cast<uint32_t>(_out->Vertices.size());
    _out->Vertices.push_back(UiVertex{Map(canvasPoint), uv, tint});
    return index;
}

// Corners go round from bottom left to bottom right, top right and top left, and both triangles
// start at the first, which makes them counter-clockwise.
void UiDrawListBuilder::PushQuad(const Vector2& min, const Vector2& max, const Vector2& uvMin, const Vector2& uvMax,
                                 const Color& tint) {
    const uint32_t bl = AddVertex(min, uvMin, tint);
    const uint32_t br = AddVertex(Vector2(max.x, min.y), Vector2(uvMax.x, uvMin.y), tint);
    const uint32_t tr = AddVertex(max, uvMax, tint);
    const uint32_t tl = AddVertex(Vector2(min.x, max.y), Vector2(uvMin.x, uvMax.y), tint);
    _out->Indices.insert(_out->Indices.end(), {bl, br, tr, bl, tr, tl});
}

// Covers the indices from `firstIndex` to the end of the list. Nothing else may add indices
// between taking `firstIndex` and this call, or they would be drawn in this style.
void UiDrawListBuilder::Commit(uint32_t firstIndex, const Style& style) {
    const auto count = static_cast<uint32_t>(_out->Indices.size()) - firstIndex;
    if (count == 0) return;
    // Only the last command is a candidate, since joining an earlier one would change the drawing
    // order. The count restarts with each canvas, so commands do not reach across canvases.
    if (_usedCommands > 0) {
        UiDrawCommand& last = _out->Canvases[_batchIndex].Commands[_usedCommands - 1];
        // Every style field has to match; one left out of this test would be drawn with the
        // earlier command's value. Indices 0 to 5 followed by 6 to 11 in the same style become one
        // command of 12.
        if (last.TextureKey == *style.TextureKey && last.DistanceField == style.DistanceField &&
            last.OutlineWidth == style.OutlineWidth && last.OutlineColor == style.OutlineColor &&
            last.Blur == style.Blur && last.BlurSize == style.BlurSize && last.FirstIndex + last.IndexCount == firstIndex) {
            last.IndexCount += count;
            return;
        }
    }
    UiDrawCommand& command = NextCommand();
    // The slot may still hold a command from an earlier build, so each field is assigned, defaults
    // included.
    command.TextureKey = *style.TextureKey;
    command.FirstIndex = firstIndex;
    command.IndexCount = count;
    command.DistanceField = style.DistanceField;
    command.OutlineWidth = style.OutlineWidth;
    command.OutlineColor = style.OutlineColor;
    command.Blur = style.Blur;
    command.BlurSize = style.BlurSize;
}

// Hands out the next slot, reusing old ones with their string capacity. The reference is good
// until the next call, which may move the vector's elements.
UiDrawCommand& UiDrawListBuilder::NextCommand() {
    std::vector<UiDrawCommand>& commands = _out->Canvases[_batchIndex].Commands;
    if (_usedCommands == commands.size()) commands.emplace_back();
    return commands[_usedCommands++];
}

} // namespace Engine::Rendering
