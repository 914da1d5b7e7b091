/*
 * Picks a first colour scheme, applies its lighting, then hands later changes to one of four
 * change logics. Initialisation waits for the saved values, shows the first look, and only then
 * waits for the world and the game, whose events drive the changes. The bindings do no more than
 * call SetScheme; a subscription to the current scheme turns that into a new application. Applying
 * restores the recorded material colours, records those of the new scheme and lights the scene, in
 * that order.
 */
#include "game/AppManagers/MColorSchemes.h"

#include "engine/EnumInfo.h"
#include "engine/Log.h"
#include "framework/Core/Extensions/EnumExtension.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "game/AppManagers/MData.h"
#include "game/AppManagers/MGame.h"
#include "game/AppManagers/MWorld.h"

#include <stdexcept>
#include <string>

namespace Corvane::Tessaroid::AppManagers {

using Configs::ColorSchemeChangeLogic;
using Configs::ColorSchemes;
using Ferrokit::Core::Extensions::EnumExtension;
using Ferrokit::Core::ManagersCore::Managers;

MColorSchemes::MColorSchemes() = default;
MColorSchemes::~MColorSchemes() = default;

Async::Task<void> MColorSchemes::ManagerInitialization() {
    if (!_schemesConfig) {
        Engine::Debug::LogError("[ColorSchemesManager]: color schemes config is not stated");
        AbortRegistration();
        co_return;
    }
    _data = co_await Managers::ResolveAsync<MData>();
    // The registry has reported the time-out; neither the saved level nor the bindings can work.
    if (!_data) {
        AbortRegistration();
        co_return;
    }
    const Configs::ColorSchemesConfig& config = *_schemesConfig;
    // A forced scheme is applied once and returns before any binding is made, so neither level
    // reloads nor won rounds change it.
    if (config.ForceSpecificScheme) {
        _currentColorScheme.SetValue(config.ForcedScheme);
        ApplyColorSchemeToMaterials();
        co_return;
    }

    // Only level progression can name its scheme from the saved level; the other logics,
    // ChooseByLevel included, start from a random one until their binding sets another.
    SetScheme(config.ChangeLogic == ColorSchemeChangeLogic::ChangeWithLevelProgression ? SchemeForLevel(_data->Level.Value())
                                                                                        : EnumExtension::RandomFrom<ColorSchemes>());
    ApplyColorSchemeToMaterials();
    // The property hands a new subscriber its current value at once; Skip(1) drops that one
    // because the line above has just applied it.
    LifetimeDisposables.Add(_currentColorScheme.AsObservable().Skip(1).Subscribe([this] { ApplyColorSchemeToMaterials(); }));

    _world = co_await Managers::ResolveAsync<MWorld>();
    _game = co_await Managers::ResolveAsync<MGame>();
    if (!_world || !_game) {
        AbortRegistration();
        co_return;
    }
    switch (config.ChangeLogic) {
    case ColorSchemeChangeLogic::RandomEveryLevel: BindRandomEveryLevel(); break;
    case ColorSchemeChangeLogic::RandomEveryXCompletedLevels: BindRandomEveryXCompletedLevels(); break;
    case ColorSchemeChangeLogic::ChangeWithLevelProgression: BindChangeWithLevelProgression(); break;
    case ColorSchemeChangeLogic::ChooseByLevel: BindChooseByLevel(); break;
    default: throw std::out_of_range("ChangeLogic " + std::to_string(static_cast<int32_t>(config.ChangeLogic)));
    }
}

// The tinted materials are shared objects that outlast this manager, so their recorded colours are
// written back as it is disabled.
void MColorSchemes::OnManagerDisable() { RestoreMaterialsDefaultColors(); }

void MColorSchemes::SetScheme(ColorSchemes scheme) {
    _currentColorScheme.SetValue(scheme);
    CurrentSchemeIndex.SetValue(static_cast<int>(scheme));
}

ColorSchemes MColorSchemes::RandomOtherScheme() const {
    return EnumExtension::RandomFromWithExclude(_currentColorScheme.Value());
}

ColorSchemes MColorSchemes::SchemeForLevel(int level) const {
    const int interval = _schemesConfig->Interval;
    // An interval of zero would divide by zero, so it yields quotient 0 and the first scheme. With
    // an interval of 5 and four schemes, levels 0 to 4 give 0, level 12 gives 2, and level 20
    // gives 4 % 4 = 0, starting the cycle again. The cast needs enum values that run from 0
    // without gaps.
    const int quotient = interval != 0 ? level / interval : 0;
    return static_cast<ColorSchemes>(quotient % EnumExtension::EntriesCount<ColorSchemes>());
}

void MColorSchemes::ApplyColorSchemeToMaterials() {
    // Must come before the caching below, which clears the records: otherwise tinted colours would
    // be recorded as the defaults and the real ones lost.
    RestoreMaterialsDefaultColors();
    const Configs::ColorScheme* look = _schemesConfig ? _schemesConfig->MaterialsSchemes.Find(_currentColorScheme.Value()) : nullptr;
    if (!look) return;
    CacheMaterialsDefaultColors(*look);
    Engine::Light* light = _directionLight.Get();
    look->ApplyToRenderSettings(light);
    if (light)
        look->ApplyToLight(*light);
    else
        Engine::Debug::LogWarning("[ColorSchemesManager]: the directional light is not stated", &GetGameObject());
}

void MColorSchemes::CacheMaterialsDefaultColors(const Configs::ColorScheme& scheme) {
    _defaultMatColors.clear();
    // Empty material slots are skipped. A material used in two slots gets one record, as emplace
    // keeps the first entry for a key.
    for (const std::shared_ptr<Engine::Material>& material : {scheme.skyboxMaterial, scheme.boxMaterial, scheme.bucketMaterial})
        if (material) _defaultMatColors.emplace(material, material->GetColor());
}

void MColorSchemes::RestoreMaterialsDefaultColors() {
    _schemeDisposable.Clear();
    for (const auto& [material, color] : _defaultMatColors) material->SetColor(color);
}

void MColorSchemes::BindRandomEveryLevel() {
    LifetimeDisposables.Add(_world->LevelReloading.Subscribe([this] { SetScheme(RandomOtherScheme()); }));
}

void MColorSchemes::BindRandomEveryXCompletedLevels() {
    // The counters belong to this binding: a new initialisation starts them afresh, and they are
    // never saved.
    struct Counters {
        int CompletedWithoutChange = 0;
        bool ShouldUpdateCS = false;
    };
    auto counters = std::make_shared<Counters>();
    LifetimeDisposables.Add(_game->OnRoundFinished.Subscribe([this, counters](bool won) {
        if (!won) return;
        // Losses neither count nor reset the count. With an interval of 3, the third win sets the
        // flag, and the scheme changes at the next LevelReloading, not at the win itself; further
        // wins before that change nothing more.
        if (++counters->CompletedWithoutChange >= _schemesConfig->Interval) counters->ShouldUpdateCS = true;
    }));
    LifetimeDisposables.Add(_world->LevelReloading.Subscribe([this, counters] {
        if (!counters->ShouldUpdateCS) return;
        *counters = Counters{};
        SetScheme(RandomOtherScheme());
    }));
}

void MColorSchemes::BindChangeWithLevelProgression() {
    // Reads the saved level at the moment of the reload, so with an interval of 5 the scheme moves
    // on when the level has gone from 4 to 5.
    LifetimeDisposables.Add(_world->LevelReloading.Subscribe([this] { SetScheme(SchemeForLevel(_data->Level.Value())); }));
}

void MColorSchemes::BindChooseByLevel() {
    LifetimeDisposables.Add(_world->CurrentLevel.Subscribe([this](const Engine::Ref<WorldLevel>& level) {
        // While no level is present the scheme stays as it is.
        if (WorldLevel* shown = level.Get()) SetScheme(shown->LvlScheme());
    }));
}

} // namespace Corvane::Tessaroid::AppManagers
