#pragma once
#include "engine/rendering/UiTextureRegistry.h"
#include "engine/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class Camera;
}

namespace Engine::Rendering {

// One corner of a UI quad. Position is in screen pixels (origin bottom-left, z = 0) for
// screen-space canvases and in world units for world-space canvases.
struct UiVertex {
    Vector3 Position;
    Vector2 Uv;
    Color Tint;
};

// A CPU image the renderer uploads as a texture. Version changes whenever Pixels change, so an
// upload can be skipped while it is unchanged. Rows run bottom to top (uv (0,0) is the first pixel),
// colours are straight (not premultiplied) alpha. Distance-field images hold one channel whose
// value is 0.5 on a glyph's outline and moves by 0.5 over six atlas pixels to either side.

// A run of indices drawn with one texture and one set of shader flags.
struct UiDrawCommand {
    std::string TextureKey; // "" = plain white
    uint32_t FirstIndex = 0, IndexCount = 0;
    bool DistanceField = false;
    // Distance-field outline: samples from 0.5 - OutlineWidth up to the glyph's edge at 0.5 take
    // OutlineColor, which is final (the label's and its canvas groups' alpha are already applied).
    // The glyph itself takes the vertex tint.
    float OutlineWidth = 0;
    Color OutlineColor{0, 0, 0, 0};
    bool Blur = false; // blur what was drawn beneath, inside this command's triangles, by BlurSize
    float BlurSize = 0;
};

// One root canvas. A world-space canvas is seen through WorldCamera (the main camera when the canvas
// names none); screen-space canvases leave it null.
struct UiCanvasBatch {
    bool WorldSpace = false;
    const Camera* WorldCamera = nullptr;
    std::vector<UiDrawCommand> Commands;
};

struct UiDrawList {
    std::vector<UiVertex> Vertices;
    std::vector<uint32_t> Indices;
    std::vector<UiCanvasBatch> Canvases;
    // Empties the list. BuildUiDrawList does not need it: it refills the list in place.
    void Clear();
};


// Fills `out` (reusing its capacity: no allocation per frame once warm) with every live root canvas
// in drawing order. Triangles wind counter-clockwise in the canvas's own plane (x right, y up); a
// world-space canvas can be seen from behind, so UI triangles are drawn without culling. `screenSize`
// is the drawable's size in pixels: when it differs from Screen::Size(), the layout's screen pixels
// are stretched to it.
void BuildUiDrawList(const Vector2& screenSize, UiDrawList& out);

} // namespace Engine::Rendering
