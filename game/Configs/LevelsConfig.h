#pragma once
#include "engine/Math.h"
#include "engine/SerializedField.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/DataTemplate.h"
#include "framework/Utilities/Int2.h"
#include "game/Configs/OnAllCompletedChoose.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Corvane::Tessaroid::Configs {

// The level list in play order and what follows once it is exhausted.
class LevelsConfig final : public Engine::DataAsset {
public:
    OnAllCompletedChoose WhenAllLevelsCompletedChoose = OnAllCompletedChoose::RandomFromAll;
    Ferrokit::Utilities::Int2 Interval{0, 0}; // first and last level index, inclusive
    Engine::Vector3 LevelSpawnPosition{0.0f, 0.0f, 0.0f};
    std::vector<std::shared_ptr<Engine::DataTemplate>> Levels; // each carries a LevelData

    // Whether the interval matters: the two interval choices.
    bool _showInterval() const {
        return WhenAllLevelsCompletedChoose == OnAllCompletedChoose::RandomFromInterval ||
               WhenAllLevelsCompletedChoose == OnAllCompletedChoose::LoopInterval;
    }

    // The index of the level whose template file is named `name` (without folder and extension), or
    // whose template is called `name`; -1 when there is none.
    int IndexOf(std::string_view name) const;

    // Clamps both ends of the interval to the level indices.
    std::vector<Correction> Validate() override;

    static constexpr auto SerializedFields() {
        using Engine::MakeField;
        return std::tuple{MakeField("WhenAllLevelsCompletedChoose", &LevelsConfig::WhenAllLevelsCompletedChoose),
                          MakeField("Interval", &LevelsConfig::Interval),
                          MakeField("LevelSpawnPosition", &LevelsConfig::LevelSpawnPosition),
                          MakeField("Levels", &LevelsConfig::Levels)};
    }
};

} // namespace Corvane::Tessaroid::Configs
