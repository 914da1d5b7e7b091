/*
 * Turns each finished round into updates of the saved round and streak counters. Initialisation
 * needs the config, the saved values and the game, then passes every OnRoundFinished result to
 * AdjustDifficulty. A win and a loss each clear the other's streak, so after a counted round at
 * most one of the two is above zero.
 */
#include "game/AppManagers/MDynamicDifficulty.h"
#include "framework/Utilities/SaturatingAdd.h"

#include "engine/Log.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "game/AppManagers/MData.h"
#include "game/AppManagers/MGame.h"

namespace Corvane::Tessaroid::AppManagers {

using Ferrokit::Core::ManagersCore::Managers;

MDynamicDifficulty::MDynamicDifficulty() = default;
MDynamicDifficulty::~MDynamicDifficulty() = default;

Async::Task<void> MDynamicDifficulty::ManagerInitialization() {
    if (!_difConfig) {
        Engine::Debug::LogError("[DynamicDifficultyManager]: Difficulty config is not stated");
        AbortRegistration();
        co_return;
    }
    _data = co_await Managers::ResolveAsync<MData>();
    _game = co_await Managers::ResolveAsync<MGame>();
    // The registry has reported the time-out; rounds cannot be counted without both.
    if (!_data || !_game) {
        AbortRegistration();
        co_return;
    }
    LifetimeDisposables.Add(_game->OnRoundFinished.Subscribe([this](bool roundWon) { AdjustDifficulty(roundWon); }));
}

void MDynamicDifficulty::AdjustDifficulty(bool roundWon) {
    MData* data = _data.Get();
    if (!data || !_difConfig) return;
    const Configs::DynamicDifficultyConfig& config = *_difConfig;

    data->RoundsPlayed.SetValue(Ferrokit::Utilities::SaturatingAdd(data->RoundsPlayed.Value(), 1));
    // The round is counted before this test: with a start count of 3, rounds 1 to 3 leave the
    // streaks alone and round 4 is the first to touch them.
    if (data->RoundsPlayed.Value() <= config.MatchesCoundStartAfter) return;

    if (roundWon) {
        data->WinsInARow.SetValue(Ferrokit::Utilities::SaturatingAdd(data->WinsInARow.Value(), 1));
        data->LosesInARow.SetValue(0);
        // With a required streak of 3, the first two wins stop here with their count saved; the
        // third goes on to the step.
        if (data->WinsInARow.Value() < config.WinsInARowToIncreaseDifficulty) return;
        IncreaseDifficulty();
    } else {
        data->WinsInARow.SetValue(0);
        data->LosesInARow.SetValue(Ferrokit::Utilities::SaturatingAdd(data->LosesInARow.Value(), 1));
        if (data->LosesInARow.Value() < config.LosesInARowToDecreaseDifficulty) return;
        DecreaseDifficulty();
    }
    // Reached only after a difficulty step, so the next step needs a full new streak.
    data->WinsInARow.SetValue(0);
    data->LosesInARow.SetValue(0);
}

} // namespace Corvane::Tessaroid::AppManagers
