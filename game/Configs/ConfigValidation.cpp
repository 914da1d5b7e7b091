/*
 * Holds the validation of three configuration assets, plus the level lookup by name. Each Validate
 * overwrites bad values in the asset itself and returns a correction with the field, the new value
 * and the reason for each repair it reports. An empty result means that nothing was changed.
 */
#include "game/Configs/CoreConfig.h"
#include "game/Configs/DynamicDifficultyConfig.h"
#include "engine/Serialization.h"
#include "game/Configs/LevelsConfig.h"

#include <cmath>
#include <filesystem>
#include <limits>

namespace Corvane::Tessaroid::Configs {
namespace {

// The engine's clamp: below the minimum gives the minimum, otherwise above the maximum gives the maximum.
int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }

// Stores and reports a value only if it differs from the slot. `written` is the same value in JSON
// form, which is why callers pass their clamped number twice.
template <class T> void Record(std::vector<Engine::DataAsset::Correction>& changes, const char* field, T& slot, T corrected,
                               const nlohmann::json& written, const char* reason) {
    if (slot == corrected) return;
    slot = corrected;
    changes.push_back({field, written, reason});
}

} // namespace

int LevelsConfig::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < Levels.size(); ++i) {
        const Engine::DataTemplate* level = Levels[i].get();
        // Null entries are skipped and the first match wins, so a duplicate name yields the lower
        // index. A file "levels/L3.json" is found as "L3".
        if (level && (std::filesystem::path(level->File()).stem() == name || level->Name() == name)) return static_cast<int>(i);
    }
    return -1;
}

std::vector<Engine::DataAsset::Correction> LevelsConfig::Validate() {
    std::vector<Correction> changes;
    // Without levels there are no indices to clamp to (a negative index would help nobody); the
    // empty list itself is reported when a level is loaded.
    if (Levels.empty()) return changes;
    // At least 0, because the empty list has already returned.
    const int last = static_cast<int>(Levels.size()) - 1;
    // With five levels, (7, -2) is clamped to (4, 0) here and then swapped to (0, 4) below. That
    // gives two corrections for the same field, the later one holding the final value.
    Ferrokit::Utilities::Int2 clamped(Clamp(Interval.x, 0, last), Clamp(Interval.y, 0, last));
    if (clamped != Interval) {
        Interval = clamped;
        changes.push_back({"Interval", {{"x", clamped.x}, {"y", clamped.y}}, "both ends must be level indices"});
    }
    if (Interval.x > Interval.y) {
        Interval = Ferrokit::Utilities::Int2(Interval.y, Interval.x);
        changes.push_back({"Interval", {{"x", Interval.x}, {"y", Interval.y}}, "the first level comes before the last"});
    }
    return changes;
}

std::vector<Engine::DataAsset::Correction> CoreConfig::Validate() {
    std::vector<Correction> changes;
    // One flag for the whole list: however many prices are raised, a single correction carries the
    // complete repaired list.
    bool negative = false;
    for (int& price : bucketSizePrices)
        if (price < 0) {
            price = 0;
            negative = true;
        }
    if (negative) changes.push_back({"bucketSizePrices", bucketSizePrices, "a price is at least 0"});
    return changes;
}

std::vector<Engine::DataAsset::Correction> DynamicDifficultyConfig::Validate() {
    std::vector<Correction> changes;
    // Truncation goes towards zero: 2.9 becomes 2 and -1.7 becomes -1.
    Engine::Vector2 whole(std::trunc(MinMaxDifficulties.x), std::trunc(MinMaxDifficulties.y));
    if (whole != MinMaxDifficulties) {
        MinMaxDifficulties = whole;
        changes.push_back({"MinMaxDifficulties", {{"x", whole.x}, {"y", whole.y}}, "the bounds are whole numbers"});
    }
    // As the upper bound this can't lower an int, so the clamps below only enforce their minimum.
    constexpr int most = std::numeric_limits<int>::max();
    int rounds = Clamp(MatchesCoundStartAfter, 0, most);
    Record(changes, "MatchesCoundStartAfter", MatchesCoundStartAfter, rounds, rounds, "a count of rounds is at least 0");
    int wins = Clamp(WinsInARowToIncreaseDifficulty, 1, most);
    Record(changes, "WinsInARowToIncreaseDifficulty", WinsInARowToIncreaseDifficulty, wins, wins, "a streak is at least 1");
    int loses = Clamp(LosesInARowToDecreaseDifficulty, 1, most);
    Record(changes, "LosesInARowToDecreaseDifficulty", LosesInARowToDecreaseDifficulty, loses, loses, "a streak is at least 1");
    return changes;
}

} // namespace Corvane::Tessaroid::Configs
