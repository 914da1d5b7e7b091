#pragma once
#include "async/Task.h"
#include "engine/Ref.h"
#include "engine/SerializedField.h"
#include "framework/Core/ManagersCore/Manager.h"
#include "game/Configs/DynamicDifficultyConfig.h"

#include <memory>
#include <tuple>

namespace Corvane::Tessaroid::AppManagers {

class MData;
class MGame;

// Counts every finished round and keeps the player's winning and losing streaks in the saved
// values, so they survive a restart. A streak that reaches its configured length marks a
// difficulty step and starts over. No difficulty value exists yet: the steps are the places where
// one would be changed, and the saved counters are the whole effect.
class MDynamicDifficulty : public Ferrokit::Core::ManagersCore::Manager<MDynamicDifficulty> {
public:
    // Out of line: making and destroying its members is compiled once, in MDynamicDifficulty.cpp, not in every
    // source that adds the component.
    MDynamicDifficulty();
    ~MDynamicDifficulty() override;

    // One finished round; rounds up to the configured start count only add to the rounds played.
    void AdjustDifficulty(bool roundWon);
    void IncreaseDifficulty() {}
    void DecreaseDifficulty() {}
    void ApplyDifficulty() {}

    static constexpr auto SerializedFields() {
        return std::tuple{Engine::MakeField("_difConfig", &MDynamicDifficulty::_difConfig)};
    }

protected:
    Async::Task<void> ManagerInitialization() override;

private:
    std::shared_ptr<Configs::DynamicDifficultyConfig> _difConfig;
    Engine::Ref<MData> _data;
    Engine::Ref<MGame> _game;
};

} // namespace Corvane::Tessaroid::AppManagers
