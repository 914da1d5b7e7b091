/*
 * Keeps pictures in step with the colour scheme in force. Enabling the system awaits the scheme
 * manager; after that each registered component gets its own subscription to the current scheme. A
 * scheme that arrives goes to the static Apply, which looks the sprite up in the component's own
 * table and writes it to its targets. The system holds no list of components, since each
 * subscription lives in the component's bag.
 */
#include "game/Systems/CSColorSchemePictureSprite.h"

#include "engine/EnumInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TypeName.h"
#include "framework/Core/ECS/SystemClasses.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "game/AppManagers/MColorSchemes.h"

#include <fmt/format.h>

TESSAROID_REGISTER_SYSTEM(Corvane::Tessaroid::Systems::CSColorSchemePictureSprite);

namespace Corvane::Tessaroid::Systems {

using Components::CColorSchemePictureSprite;

Async::Task<void> CSColorSchemePictureSprite::OnSystemEnable() {
    _mColorSchemes = co_await Ferrokit::Core::ManagersCore::Managers::ResolveAsync<AppManagers::MColorSchemes>();
}

void CSColorSchemePictureSprite::OnComponentRegistered(CColorSchemePictureSprite& component) {
    AppManagers::MColorSchemes* schemes = _mColorSchemes.Get();
    if (!schemes) return; // the registry has reported the missing manager
    // The component, not the system, is captured: the subscription ends with the component's bag.
    Engine::Ref<CColorSchemePictureSprite> target(&component);
    // The reference is looked up again at each change, so a component that no longer resolves is
    // skipped.
    component.LifetimeDisposables.Add(schemes->CurrentColorScheme().AsObservable().Subscribe([target](Configs::ColorSchemes scheme) {
        if (CColorSchemePictureSprite* live = target.Get()) Apply(*live, scheme);
    }));
}

void CSColorSchemePictureSprite::Apply(CColorSchemePictureSprite& component, Configs::ColorSchemes scheme) {
    const auto* entry = component.SchemesSprites.Find(scheme);
    if (!entry) {
        Engine::Debug::LogError("[" + Engine::ShortTypeNameOf<CSColorSchemePictureSprite>() + "]:" +
                                fmt::format(" {0} doesn't have sprite entry for '{1}' color scheme.", component.GetGameObject().Name(),
                                            Engine::EnumName(scheme)));
        return;
    }
    // The two flags are independent: with both set both targets get the sprite, and with neither
    // set nothing changes and nothing is logged.
    if (component.ImageVariant)
        if (auto* image = component.TargetImage.Get()) image->SetSprite(*entry);
    if (component.SpriteRendererVariant)
        if (auto* sprite = component.TargetSpriteRenderer.Get()) sprite->SetSprite(*entry);
}

} // namespace Corvane::Tessaroid::Systems
