/*
 * Gives a graphic its rectangle on Awake and works out whether it takes pointer events and how
 * opaque it is, both with the canvas groups above it applied.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

RectTransform& Graphic::Rect() {
    if (auto* rect = GetComponent<RectTransform>()) return *rect;
    return *GetGameObject().AddComponent<RectTransform>();
}

void Graphic::Awake() { Rect(); }

bool Graphic::IsRaycastable() const {
    // The walk up the canvas groups comes last, after the checks on the graphic itself.
    if (!_raycastTarget || !IsActiveAndEnabled()) return false;
    auto* rect = GetComponent<RectTransform>();
    if (!rect || !rect->RootCanvas()) return false;
    return CanvasGroup::EffectiveBlocksRaycasts(GetGameObject());
}

float Graphic::EffectiveAlpha() const { return _color.a * CanvasGroup::EffectiveAlpha(GetGameObject()); }

} // namespace Engine::UI
