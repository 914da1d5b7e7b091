/*
 * Binds a label to a reactive number and tints an icon once; the subscription sits in a bag that
 * OnDisable empties, so a disabled counter stops following.
 */
#include "game/UI/CubeColorInfoUI.h"

#include "engine/GameObject.h"

#include <fmt/format.h>

namespace Corvane::Tessaroid::UI {

void CubeColorInfoUI::Init(Rx::ReactiveProperty<int>& count, const Engine::Color& color) {
    _lifetimeDisposables.Add(count.Subscribe([this](int value) {
        if (auto* label = _countText.Get()) label->SetText(fmt::format("{0}", value));
        if (value == 0) Engine::Object::Destroy(&GetGameObject());
    }));
    if (auto* icon = _icon.Get()) icon->SetColor(color);
}

} // namespace Corvane::Tessaroid::UI
