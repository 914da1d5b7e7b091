#pragma once
#include "engine/Component.h"
#include "engine/EnumInfo.h"
#include "engine/Math.h"
#include "engine/SerializedField.h"

namespace Engine::UI {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
// How ScaleWithScreenSize fits the reference resolution to the screen.
enum class ScreenMatchMode {
    MatchWidthOrHeight, // blends between matching the width and the height by `MatchWidthOrHeight`
    Expand,             // the whole reference rectangle fits on the screen: the canvas grows along one axis
};

// Decides how many screen pixels one canvas unit covers. With ScaleWithScreenSize, a layout authored
// for `ReferenceResolution` keeps its proportions on any screen: the factor blends (in log space)
// between matching the width (match 0) and matching the height (match 1), or with Expand it is the
// smaller of the two ratios, so a portrait layout keeps its full height in a landscape window and
// never overlaps itself.
class CanvasScaler final : public Component {
public:
    ScaleMode GetScaleMode() const { return _scaleMode; }
    void SetScaleMode(ScaleMode mode) { _scaleMode = mode; }
    const Vector2& ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(const Vector2& resolution) { _referenceResolution = resolution; }
    ScreenMatchMode GetScreenMatchMode() const { return _screenMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode) { _screenMatchMode = mode; }
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match) { _matchWidthOrHeight = match; }
    float ScaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float factor) { _scaleFactor = factor; }

    // The factor for a screen of `screenSize` pixels.
    float FactorFor(const Vector2& screenSize) const;

    static constexpr auto SerializedFields() {
        return std::tuple{MakeField("scaleMode", &CanvasScaler::_scaleMode),
                          MakeField("referenceResolution", &CanvasScaler::_referenceResolution),
                          MakeField("screenMatchMode", &CanvasScaler::_screenMatchMode),
                          MakeField("matchWidthOrHeight", &CanvasScaler::_matchWidthOrHeight),
                          MakeField("scaleFactor", &CanvasScaler::_scaleFactor)};
    }

private:
    ScaleMode _scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 _referenceResolution{1080, 1920};
    ScreenMatchMode _screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float _matchWidthOrHeight = 0.0f;
    float _scaleFactor = 1.0f; // ConstantPixelSize
};

} // namespace Engine::UI

TESSAROID_ENUM(Engine::UI::ScaleMode, ConstantPixelSize, ScaleWithScreenSize)
TESSAROID_ENUM(Engine::UI::ScreenMatchMode, MatchWidthOrHeight, Expand)
