/*
 * Computes three pictures from signed distance functions, so no image files are needed, and makes
 * them available to the UI. Shape does the rasterising for all of them, and each picture supplies
 * only its distance. Install stores the pixels first and then registers a sprite whose key leads
 * back to them.
 */
#include "engine/rendering/ui/BuiltinSprites.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/rendering/Sprite.h"
#include "engine/rendering/UiTextureRegistry.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Engine::Rendering {
namespace {

// White pixels whose alpha is the share of each pixel inside a shape given by its signed distance
// (negative inside): a one-pixel ramp centred on the edge.
template <class Distance> UiImagePixels Shape(int size, Distance distance) {
    UiImagePixels image;
    image.Width = image.Height = size;
    image.Channels = 4;
    image.Pixels.resize(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Vector2 centre(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // Sampled at the pixel's centre: a distance of -0.5 or less gives alpha 255, 0 gives
            // 128, 0.25 gives 64, and 0.5 or more gives 0.
            const float coverage = std::clamp(0.5f - distance(centre), 0.0f, 1.0f);
            uint8_t* pixel = &image.Pixels[(static_cast<size_t>(y) * size + x) * 4];
            pixel[0] = pixel[1] = pixel[2] = 255;
            pixel[3] = static_cast<uint8_t>(std::lround(coverage * 255.0f));
        }
    }
    return image;
}

std::shared_ptr<Sprite> MakeSprite(const char* key, const Vector4& border) {
    auto sprite = std::make_shared<Sprite>(key);
    sprite->SetBorder(border);
    const std::string path(key);
    // The name is what follows the last slash. Without a slash, rfind returns npos, adding 1 wraps
    // to 0, and the whole key is used.
    sprite->SetName(path.substr(path.rfind('/') + 1));
    return sprite;
}

} // namespace

UiImagePixels BuiltinSprites::White() {
    // A constant distance of -1 clamps to full coverage, so every pixel is opaque.
    return Shape(kWhiteSize, [](const Vector2&) { return -1.0f; });
}

UiImagePixels BuiltinSprites::RoundedRect() {
    const float half = 0.5f * static_cast<float>(kRoundedRectSize);
    return Shape(kRoundedRectSize, [half](const Vector2& point) {
        // Measures from an inner box of half-size 32 - 24 = 8, then takes off the radius. Point
        // (60, 60) gives q = (20, 20), length 28.3 and distance 4.3, so the corner is cut away;
        // (63.5, 32) gives -0.5 and is fully covered.
        const Vector2 q = glm::abs(point - Vector2(half)) - Vector2(half - kRoundedRectRadius);
        const float outside = glm::length(glm::max(q, Vector2(0.0f)));
        const float inside = std::min(std::max(q.x, q.y), 0.0f);
        return outside + inside - kRoundedRectRadius;
    });
}

UiImagePixels BuiltinSprites::Circle() {
    const float radius = 0.5f * static_cast<float>(kCircleSize);
    return Shape(kCircleSize, [radius](const Vector2& point) { return glm::length(point - Vector2(radius)) - radius; });
}

void BuiltinSprites::Install() {
    // Installing again keeps the stored pictures (and their versions): they never change.
    if (!UiTextureRegistry::Find(Sprite::kWhite)) UiTextureRegistry::Store(Sprite::kWhite, White());
    if (!UiTextureRegistry::Find(Sprite::kRoundedRect)) UiTextureRegistry::Store(Sprite::kRoundedRect, RoundedRect());
    if (!UiTextureRegistry::Find(Sprite::kCircle)) UiTextureRegistry::Store(Sprite::kCircle, Circle());
    AssetDatabase::RegisterBuiltin(Sprite::kWhite, MakeSprite(Sprite::kWhite, Vector4(0.0f)));
    // Borders of 28 on both sides of 64 pixels leave 8 in the middle to stretch, clear of the
    // 24-pixel corners.
    AssetDatabase::RegisterBuiltin(Sprite::kRoundedRect, MakeSprite(Sprite::kRoundedRect, Vector4(kRoundedRectBorder)));
    AssetDatabase::RegisterBuiltin(Sprite::kCircle, MakeSprite(Sprite::kCircle, Vector4(0.0f)));
}

} // namespace Engine::Rendering
