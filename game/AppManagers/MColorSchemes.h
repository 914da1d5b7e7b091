#pragma once
#include "async/Task.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SerializedField.h"
#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/Material.h"
#include "framework/Core/ManagersCore/Manager.h"
#include "game/Configs/ColorSchemes.h"
#include "game/Configs/ColorSchemesConfig.h"
#include "rx/CompositeDisposable.h"
#include "rx/ReactiveProperty.h"

#include <map>
#include <memory>
#include <tuple>

namespace Corvane::Tessaroid::AppManagers {

class MData;
class MGame;
class MWorld;

// Decides which colour scheme is current, following the change logic of its configuration, and
// puts the lighting part of that scheme into the scene's render settings and directional light
// whenever the scheme changes. The level swaps its box and bucket materials by following
// CurrentColorScheme.
class MColorSchemes : public Ferrokit::Core::ManagersCore::Manager<MColorSchemes> {
public:
    // Out of line: making and destroying its members is compiled once, in MColorSchemes.cpp, not in every
    // source that adds the component.
    MColorSchemes();
    ~MColorSchemes() override;

    // The current scheme as an integer, written together with the scheme by every change logic.
    Rx::ReactiveProperty<int> CurrentSchemeIndex{0};

    // The current scheme, read-only: Value(), or AsObservable() for the current value at once and
    // every change after it.
    const Rx::ReactiveProperty<Configs::ColorSchemes>& CurrentColorScheme() const { return _currentColorScheme; }
    const std::shared_ptr<Configs::ColorSchemesConfig>& SchemesConfig() const { return _schemesConfig; }

    // Puts the current scheme's lighting into the render settings and the light. A scheme without
    // a look changes nothing, and the previous look stays.
    void ApplyColorSchemeToMaterials();
    // Records the main colours of the scheme's sky, box and bucket materials (forgetting earlier
    // records), so that whatever tints those shared materials while the scheme is shown is undone
    // when it goes.
    void CacheMaterialsDefaultColors(const Configs::ColorScheme& scheme);
    // Ends what followed the shown scheme and writes every recorded colour back as the main colour
    // of its material.
    void RestoreMaterialsDefaultColors();

    static constexpr auto SerializedFields() {
        using Engine::MakeField;
        return std::tuple{MakeField("_schemesConfig", &MColorSchemes::_schemesConfig),
                          MakeField("_directionLight", &MColorSchemes::_directionLight)};
    }

protected:
    Async::Task<void> ManagerInitialization() override;
    void OnManagerDisable() override;

private:
    // Both properties, the scheme first: its followers see the new scheme before the index.
    void SetScheme(Configs::ColorSchemes scheme);
    Configs::ColorSchemes RandomOtherScheme() const;
    Configs::ColorSchemes SchemeForLevel(int level) const;

    void BindRandomEveryLevel();
    void BindRandomEveryXCompletedLevels();
    void BindChangeWithLevelProgression();
    void BindChooseByLevel();

    Rx::ReactiveProperty<Configs::ColorSchemes> _currentColorScheme{Configs::ColorSchemes::ColorScheme1};
    std::shared_ptr<Configs::ColorSchemesConfig> _schemesConfig;
    Engine::Ref<Engine::Light> _directionLight;
    std::map<std::shared_ptr<Engine::Material>, Engine::Color> _defaultMatColors;
    // Whatever follows the shown scheme only while it is shown; ends with each new application.
    Rx::CompositeDisposable _schemeDisposable;
    Engine::Ref<MData> _data;
    Engine::Ref<MGame> _game;
    Engine::Ref<MWorld> _world;
};

} // namespace Corvane::Tessaroid::AppManagers
