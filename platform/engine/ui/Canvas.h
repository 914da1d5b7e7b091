#pragma once
#include "engine/Behaviour.h"
#include "engine/EnumInfo.h"
#include "engine/Ref.h"
#include "engine/SerializedField.h"
#include "engine/rendering/Camera.h"

#include <vector>

namespace Engine::UI {

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class RectTransform;

// The root of a tree of UI elements. A screen-space canvas covers the whole screen (its rectangle is
// the screen size divided by the scale factor) and is drawn over the scene; a world-space canvas is a
// rectangle placed in the scene by its own transform and drawn with it, seen by `WorldCamera` (the
// main camera when unset). Canvases with a higher sorting order draw over lower ones, and screen
// space over world space. A canvas below another canvas belongs to that root canvas.
class Canvas final : public Behaviour {
public:
    ~Canvas() override;
    RenderMode GetRenderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode) { _renderMode = mode; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    Camera* WorldCamera() const;
    void SetWorldCamera(Camera* camera) { _worldCamera = camera; }

    // Canvas units to screen pixels: the canvas scaler's factor on a screen-space canvas, 1 otherwise.
    float ScaleFactor() const;
    bool IsRootCanvas() const;
    Canvas& RootCanvas();
    // The canvas's own rectangle transform (added on enable when the object has none).
    RectTransform& Rect();

    // Every live root canvas, in drawing order (first drawn first).
    static std::vector<Canvas*> RootCanvasesInDrawOrder();
    // The same into `out` (cleared first), for per-frame callers that keep the vector.
    static void RootCanvasesInDrawOrder(std::vector<Canvas*>& out);

    static constexpr auto SerializedFields() {
        return std::tuple{MakeField("renderMode", &Canvas::_renderMode), MakeField("sortingOrder", &Canvas::_sortingOrder),
                          MakeField("worldCamera", &Canvas::_worldCamera)};
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    int _sortingOrder = 0;
    Ref<Camera> _worldCamera;
};

} // namespace Engine::UI

TESSAROID_ENUM(Engine::UI::RenderMode, ScreenSpaceOverlay, WorldSpace)
