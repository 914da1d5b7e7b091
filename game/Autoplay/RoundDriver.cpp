#include "game/Autoplay/RoundDriver.h"

#include "async/Awaitables.h"
#include "engine/Application.h"
#include "engine/ResettableStatic.h"
#include "engine/Time.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "game/AppCore/AppParameters.h"
#include "game/AppManagers/MConfig.h"
#include "game/AppManagers/MData.h"
#include "game/AppManagers/MGame.h"
#include "game/AppManagers/MWorld.h"
#include "game/Core/DeliveryStats.h"

#include <fmt/format.h>

#include <cstdio>

namespace Corvane::Tessaroid::Autoplay {
namespace {
Engine::ResettableStatic<int> g_exitStatus(0);
}

using Ferrokit::Core::ManagersCore::Managers;

int RoundDriver::ExitStatus() { return *g_exitStatus; }

void RoundDriver::Start() { Run().Forget(); }

Async::Task<void> RoundDriver::Run() {
    // As the start-up does: every manager of the scene is ready before the first level loads.
    co_await Managers::AllManagersRegistration();
    auto* game = co_await Managers::ResolveAsync<AppManagers::MGame>();
    auto* world = co_await Managers::ResolveAsync<AppManagers::MWorld>();
    auto* data = co_await Managers::ResolveAsync<AppManagers::MData>();
    auto* config = co_await Managers::ResolveAsync<AppManagers::MConfig>();
    if (!game || !world || !data || !config) {
        std::fprintf(stderr, "Rounds cannot start: the round managers did not register.\n");
        *g_exitStatus = 1;
        Engine::Application::Quit();
        co_return;
    }
    if (AppCore::AppParameters::LoadLevelInMenu()) co_await world->LoadLevel();
    for (int round = 1; round <= _rounds; ++round) {
        Core::DeliveryStats::Reset();
        const int levelNumber = data->Level.Value() + 1;
        const double started = Engine::Time::Now();
        bool finished = false, won = false;
        Rx::DisposablePtr end = game->OnRoundFinished.Subscribe([&](bool victory) {
            finished = true;
            won = victory;
        });
        co_await game->LaunchRound();
        while (!finished && Engine::Time::Now() - started < kRoundLimitSeconds) co_await Async::NextFrame();
        end->Dispose();
        const double seconds = Engine::Time::Now() - started;
        const auto& stats = Core::DeliveryStats::Current();
        if (!finished) {
            std::printf("%s\n", fmt::format("Round {0} FAILED: level {1} not finished within {2:.0f} s of game time "
                                            "(progress {3}%, delivered {4}, rejected {5})",
                                            round, levelNumber, kRoundLimitSeconds, game->RoundProgressPercent.Value(),
                                            stats.Delivered, stats.Rejected)
                                    .c_str());
            std::fflush(stdout);
            *g_exitStatus = 1;
            Engine::Application::Quit();
            co_return;
        }
        // What the round-end window's continue button does: the level reward, then the menu.
        if (won) data->Money.SetValue(data->Money.Value() + config->Core()->rewardPerLvl);
        std::printf("%s\n", fmt::format("Round {0}: level {1}, {2}, {3:.1f} s, delivered {4}, rejected {5}, money {6}", round,
                                        levelNumber, won ? "won" : "lost", seconds, stats.Delivered, stats.Rejected,
                                        data->Money.Value())
                                .c_str());
        std::fflush(stdout);
        if (AppCore::AppParameters::LoadLevelInMenu()) co_await world->LoadLevel();
    }
    Engine::Application::Quit();
}

} // namespace Corvane::Tessaroid::Autoplay
