#pragma once
#include "engine/Math.h"
#include "engine/SerializedField.h"
#include "engine/assets/DataAsset.h"

namespace Corvane::Tessaroid::Configs {

// Tuning of the winning and losing streaks.
class DynamicDifficultyConfig final : public Engine::DataAsset {
public:
    Engine::Vector2 MinMaxDifficulties{0.0f, 0.0f}; // kept whole by validation; not used by any behaviour
    int MatchesCoundStartAfter = 0;
    int WinsInARowToIncreaseDifficulty = 1;
    int LosesInARowToDecreaseDifficulty = 1;

    // Truncates the bounds to whole numbers and clamps the counts (rounds ≥ 0, streaks ≥ 1).
    std::vector<Correction> Validate() override;

    static constexpr auto SerializedFields() {
        using Engine::MakeField;
        return std::tuple{MakeField("MinMaxDifficulties", &DynamicDifficultyConfig::MinMaxDifficulties),
                          MakeField("MatchesCoundStartAfter", &DynamicDifficultyConfig::MatchesCoundStartAfter),
                          MakeField("WinsInARowToIncreaseDifficulty", &DynamicDifficultyConfig::WinsInARowToIncreaseDifficulty),
                          MakeField("LosesInARowToDecreaseDifficulty", &DynamicDifficultyConfig::LosesInARowToDecreaseDifficulty)};
    }
};

} // namespace Corvane::Tessaroid::Configs
