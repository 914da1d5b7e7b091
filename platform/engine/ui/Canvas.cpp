/*
 * Keeps the list of enabled canvases and derives from it the root canvases in drawing order.
 * OnEnable appends and OnDisable removes, so the list holds plain pointers that are dropped when a
 * canvas is disabled. Whether a canvas is a root is worked out from its parents on each call, so
 * reparenting needs no bookkeeping here.
 */
#include "engine/ui/Canvas.h"

#include "engine/GameObject.h"
#include "engine/ResettableStatic.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine::UI {

namespace {
// Live canvases in the order they were enabled: the tie-break of the drawing order.
ResettableStatic<std::vector<Canvas*>> g_liveCanvases;
} // namespace

Canvas::~Canvas() = default;

Camera* Canvas::WorldCamera() const {
    if (Camera* camera = _worldCamera.Get()) return camera;
    return Camera::Main();
}

float Canvas::ScaleFactor() const {
    if (_renderMode == RenderMode::WorldSpace) return 1.0f;
    if (auto* scaler = GetComponent<CanvasScaler>()) return scaler->FactorFor(Screen::Size());
    return 1.0f;
}

bool Canvas::IsRootCanvas() const {
    for (Transform* parent = GetTransform().Parent(); parent; parent = parent->Parent())
        if (parent->GetGameObject().GetComponent<Canvas>()) return false;
    return true;
}

Canvas& Canvas::RootCanvas() {
    Canvas* root = this;
    // Walks to the top without stopping at the first match, so the outermost canvas wins over
    // nearer ones.
    for (Transform* parent = GetTransform().Parent(); parent; parent = parent->Parent())
        if (Canvas* canvas = parent->GetGameObject().GetComponent<Canvas>()) root = canvas;
    return *root;
}

RectTransform& Canvas::Rect() {
    if (auto* rect = GetComponent<RectTransform>()) return *rect;
    return *GetGameObject().AddComponent<RectTransform>();
}

// Called for its side effect: the rectangle transform is added here if the object has none.
void Canvas::Awake() { Rect(); }

void Canvas::OnEnable() { g_liveCanvases->push_back(this); }

void Canvas::OnDisable() {
    auto& canvases = *g_liveCanvases;
    canvases.erase(std::remove(canvases.begin(), canvases.end(), this), canvases.end());
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> roots;
    RootCanvasesInDrawOrder(roots);
    return roots;
}

void Canvas::RootCanvasesInDrawOrder(std::vector<Canvas*>& roots) {
    roots.clear();
    for (Canvas* canvas : *g_liveCanvases)
        if (canvas->IsRootCanvas()) roots.push_back(canvas);
    // The sort is stable, so equal orders keep the order of enabling. With overlay A at 0,
    // world-space B at 5 and overlay C at 0 the result is B, A, C: the mode outranks the number.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        const bool aOverlay = a->_renderMode == RenderMode::ScreenSpaceOverlay;
        const bool bOverlay = b->_renderMode == RenderMode::ScreenSpaceOverlay;
        if (aOverlay != bOverlay) return !aOverlay; // world space first, the overlay over it
        return a->_sortingOrder < b->_sortingOrder;
    });
}

} // namespace Engine::UI
