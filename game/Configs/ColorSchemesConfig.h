#pragma once
#include "engine/SerializedField.h"
#include "engine/assets/DataAsset.h"
#include "game/Configs/ColorSchemeChangeLogic.h"
#include "game/Configs/ColorSchemes.h"
#include "game/Configs/MaterialsSchemesDictionary.h"

#include <cstdint>
#include <tuple>
#include <vector>

namespace Corvane::Tessaroid::Configs {

// Which colour scheme the play scene shows, how it changes, and what each scheme looks like.
class ColorSchemesConfig final : public Engine::DataAsset {
public:
    bool ForceSpecificScheme = false; // show ForcedScheme and never change
    ColorSchemes ForcedScheme = ColorSchemes::ColorScheme1;
    ColorSchemeChangeLogic ChangeLogic = ColorSchemeChangeLogic::RandomEveryLevel;
    // Levels per scheme (progression) or won rounds per change (every X completed levels).
    int32_t Interval = 1;
    MaterialsSchemesDictionary MaterialsSchemes;

    // Whether Interval matters: only the two logics that count.
    bool _showInterval() const {
        return ChangeLogic == ColorSchemeChangeLogic::RandomEveryXCompletedLevels ||
               ChangeLogic == ColorSchemeChangeLogic::ChangeWithLevelProgression;
    }

    // Raises a negative Interval to 0: below it the progression would name schemes that do not exist.
    std::vector<Correction> Validate() override;

    static constexpr auto SerializedFields() {
        using Engine::MakeField;
        return std::tuple{MakeField("ForceSpecificScheme", &ColorSchemesConfig::ForceSpecificScheme),
                          MakeField("ForcedScheme", &ColorSchemesConfig::ForcedScheme),
                          MakeField("ChangeLogic", &ColorSchemesConfig::ChangeLogic),
                          MakeField("Interval", &ColorSchemesConfig::Interval),
                          MakeField("MaterialsSchemes", &ColorSchemesConfig::MaterialsSchemes)};
    }
};

} // namespace Corvane::Tessaroid::Configs
