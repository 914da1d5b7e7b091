#pragma once
#include "engine/rendering/ui/UiDrawList.h"

namespace Engine::Rendering {

// The pictures of the built-in sprites, drawn in code: white RGBA with an antialiased alpha edge.
// The rounded rectangle's border spans its corners, so nine-slicing keeps them round at any size.
class BuiltinSprites {
public:
    static constexpr int kWhiteSize = 4;
    static constexpr int kRoundedRectSize = 64;
    static constexpr float kRoundedRectRadius = 24.0f;
    static constexpr float kRoundedRectBorder = 28.0f; // on every side, in texture pixels
    static constexpr int kCircleSize = 128;

    static UiImagePixels White();
    static UiImagePixels RoundedRect();
    static UiImagePixels Circle();

    // Publishes the three as sprite assets ("builtin/Sprite/...") and as UI textures under the same keys.
    static void Install();
};

} // namespace Engine::Rendering
