// The level's look: the box and bucket materials follow the current colour scheme.
#include "game/DataContainers/LevelData.h"

#include "engine/GameObject.h"
#include "engine/rendering/MeshRenderer.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "game/AppManagers/MColorSchemes.h"
#include "game/Core/GameArea.h"
#include "game/Core/PlayerController.h"

namespace Corvane::Tessaroid::DataContainers {

using Ferrokit::Core::ManagersCore::Managers;

Async::Task<void> LevelData::ApplyColorScheme() {
    AppManagers::MColorSchemes* schemes = co_await Managers::ResolveAsync<AppManagers::MColorSchemes>();
    if (!schemes) co_return;
    _colorSchemes = Engine::Ref<AppManagers::MColorSchemes>(schemes);
    _lifetimeDisposables.Add(
        schemes->CurrentColorScheme().AsObservable().Subscribe([this](Configs::ColorSchemes scheme) { ApplySchemeMaterials(scheme); }));
}

namespace {

// Gives `material` to `renderer` and to every renderer under `within` that shares the renderer's
// current material: a piece authored from several boxes of one material changes as one.
void SwapSharedMaterial(Engine::MeshRenderer& renderer, const Engine::GameObject& within, const std::shared_ptr<Engine::Material>& material) {
    const std::shared_ptr<Engine::Material> previous = renderer.SharedMaterial();
    if (previous)
        for (Engine::MeshRenderer* each : within.GetComponentsInChildren<Engine::MeshRenderer>(true))
            if (each->SharedMaterial() == previous) each->SetSharedMaterial(material);
    renderer.SetSharedMaterial(material);
}

} // namespace

void LevelData::ApplySchemeMaterials(Configs::ColorSchemes scheme) {
    AppManagers::MColorSchemes* schemes = _colorSchemes.Get();
    if (!schemes || !schemes->SchemesConfig()) return;
    const Configs::ColorScheme* look = schemes->SchemesConfig()->MaterialsSchemes.Find(scheme);
    if (!look) return;
    if (Core::PlayerController* bucket = _controller.Get())
        if (Engine::MeshRenderer* renderer = bucket->Renderer(); renderer && look->bucketMaterial)
            SwapSharedMaterial(*renderer, bucket->GetGameObject(), look->bucketMaterial);
    if (Core::GameArea* area = _gameArea.Get())
        if (Engine::MeshRenderer* renderer = area->Renderer(); renderer && look->boxMaterial) renderer->SetSharedMaterial(look->boxMaterial);
}

} // namespace Corvane::Tessaroid::DataContainers
