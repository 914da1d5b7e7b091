/*
 * Colours images and sprites to follow the current colour scheme. The system first resolves the
 * scheme manager, then gives each registered component its own subscription to the scheme. Each
 * delivered scheme is looked up in the component's own colour table and applied to its targets.
 */
#include "game/Systems/CSColorSchemePictureColor.h"

#include "engine/EnumInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TypeName.h"
#include "framework/Core/ECS/SystemClasses.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "game/AppManagers/MColorSchemes.h"

#include <fmt/format.h>

TESSAROID_REGISTER_SYSTEM(Corvane::Tessaroid::Systems::CSColorSchemePictureColor);

namespace Corvane::Tessaroid::Systems {

using Components::CColorSchemePictureColor;

Async::Task<void> CSColorSchemePictureColor::OnSystemEnable() {
    _mColorSchemes = co_await Ferrokit::Core::ManagersCore::Managers::ResolveAsync<AppManagers::MColorSchemes>();
}

void CSColorSchemePictureColor::OnComponentRegistered(CColorSchemePictureColor& component) {
    AppManagers::MColorSchemes* schemes = _mColorSchemes.Get();
    if (!schemes) return; // the registry has reported the missing manager
    // The component, not the system, is captured: the subscription ends with the component's bag.
    Engine::Ref<CColorSchemePictureColor> target(&component);
    // The lambda holds a Ref and asks it for the component at each delivery, so a component that
    // is gone is skipped. Apply needs no system instance, so nothing here depends on the system's
    // lifetime.
    component.LifetimeDisposables.Add(schemes->CurrentColorScheme().AsObservable().Subscribe([target](Configs::ColorSchemes scheme) {
        if (CColorSchemePictureColor* live = target.Get()) Apply(*live, scheme);
    }));
}

void CSColorSchemePictureColor::Apply(CColorSchemePictureColor& component, Configs::ColorSchemes scheme) {
    const auto* entry = component.SchemesColors.Find(scheme);
    // A scheme without an entry is reported and leaves the targets in the colour they had.
    if (!entry) {
        Engine::Debug::LogError("[" + Engine::ShortTypeNameOf<CSColorSchemePictureColor>() + "]:" +
                                fmt::format(" {0} doesn't have color entry for '{1}' color scheme.", component.GetGameObject().Name(),
                                            Engine::EnumName(scheme)));
        return;
    }
    // The two variants are independent: a component with both flags set colours both targets, and
    // a flag whose target is missing is passed over silently.
    if (component.ImageVariant)
        if (auto* image = component.TargetImage.Get()) image->SetColor(*entry);
    if (component.SpriteRendererVariant)
        if (auto* sprite = component.TargetSpriteRenderer.Get()) sprite->SetColor(*entry);
}

} // namespace Corvane::Tessaroid::Systems
