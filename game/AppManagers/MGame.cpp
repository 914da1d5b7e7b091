/*
 * Carries a round from launch to its end window. LaunchRound prepares the level, binds the win and
 * lose conditions, then announces the start; the first condition to fire leads to EndRound, which
 * announces the result, reports it and advances the saved level after a win. The round's
 * subscriptions share one bag that is cleared at launch and again at the end, while the tutorial
 * subscription sits in a separate bag and outlasts rounds.
 */
#include "game/AppManagers/MGame.h"
#include <algorithm>
#include <limits>

#include "async/Awaitables.h"
#include "engine/input/Input.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "framework/Core/UI/UIM.h"
#include "game/Configs/StartupChoices.h"
#include "game/AppManagers/DevKeys.h"
#include "game/AppManagers/GameWindows.h"
#include "game/AppManagers/MData.h"
#include "game/AppManagers/MWorld.h"
#include "game/Services/GameReports.h"
#include "game/Services/Vibrations.h"
#include "rx/FrameSources.h"

namespace Corvane::Tessaroid::AppManagers {

using Ferrokit::Core::ManagersCore::Managers;
using Ferrokit::Core::UI::UIM;

MGame::MGame() = default;
MGame::~MGame() = default;

Async::Task<void> MGame::ManagerInitialization() {
    _mWorld = co_await Managers::ResolveAsync<MWorld>();
    _data = co_await Managers::ResolveAsync<MData>();
    _lifetimeDisposables.Add(OnCubeDelivered.Subscribe([this](Rx::Unit) { CompleteTutorial(); }));
}

void MGame::CompleteTutorial() {
    MData* data = _data.Get();
    // Later deliveries stop here, so the store is saved for the first one only.
    if (!data || data->TutorialCompleted.Value()) return;
    data->TutorialCompleted.SetValue(true);
    MData::SaveData();
}

Async::Task<void> MGame::LaunchRound() {
    _roundDisposables.Clear();
    if (!Configs::StartupChoices::LoadLevelInMenu()) {
        // The level is not waiting behind the menu: load it under an opaque cover.
        co_await UIM::Fade(0.5f);
        co_await _mWorld->LoadLevel();
        // Not awaited: the round starts while the cover is still fading out.
        UIM::FadeOut(1.0f).Forget();
    }
    if (const auto gameplay = GameWindows::Gameplay()) UIM::OpenWindow(*gameplay).Forget();
    co_await StartGameplay();
    // Both conditions are bound before OnRoundStarted, so one that fires while listeners handle
    // the start still ends the round.
    BindWin();
    BindLose();
    OnRoundStarted.Execute();
    _mWorld->LevelLoaded.SetValue(false);
    RoundProgressPercent.SetValue(0);
    Services::GameReports::ReportGameStart(_data->Level.Value() + 1);
}

Async::Task<void> MGame::StartGameplay() { return Async::CompletedTask(); }

Async::Task<void> MGame::FinishGameplay(bool victory) {
    (void)victory;
    co_await Async::Delay(0.5);
}

void MGame::BindWin() {
    _roundDisposables.Add(WinConditionReached.AsObservable().First().Subscribe([this] { EndRound(true).Forget(); }));
    if (!DevKeys::Enabled()) return;
    _roundDisposables.Add(Rx::EveryUpdate().Subscribe([this] {
        // The key fires the same command as a real win, so it takes the same path through First()
        // and EndRound.
        if (Engine::Input::GetKeyDown(Engine::KeyCode::Space)) WinConditionReached.Execute();
    }));
}

void MGame::BindLose() {
    _roundDisposables.Add(LoseConditionReached.AsObservable().First().Subscribe([this] { EndRound(false).Forget(); }));
    if (!DevKeys::Enabled()) return;
    _roundDisposables.Add(Rx::EveryUpdate().Subscribe([this] {
        if (Engine::Input::GetKeyDown(Engine::KeyCode::Return)) LoseConditionReached.Execute();
    }));
}

Async::Task<void> MGame::EndRound(bool victory) {
    // The end conditions and the keys stop here, so a round ends only once.
    _roundDisposables.Clear();
    Services::Vibrations::PlayVibration(victory ? Configs::VibrationsTypes::RoundWin : Configs::VibrationsTypes::RoundLose);
    co_await FinishGameplay(victory);
    // Listeners run before the saved level advances, so during this call they still read the level
    // that was just played.
    OnRoundFinished.Execute(victory);
    if (MData* data = _data.Get()) { // half a second later: the saved values may have gone with the scene
        Services::GameReports::ReportGameEnd(data->Level.Value() + 1, victory, 0);
        // Comes after the report, which must name the played level: a saved level of 4 is reported
        // as 5 and then becomes 5. The cap keeps the result at one below the largest int, so the
        // Level + 1 used elsewhere cannot overflow.
        if (victory) data->Level.SetValue(std::min(data->Level.Value(), std::numeric_limits<int>::max() - 2) + 1);
    }
    // Without the window the player has no way back to the menu; the facade has logged the time-out.
    const auto roundEnd = GameWindows::RoundEnd();
    if (!roundEnd) co_return;
    // The cast gives null for a missing entity or one that is not an IRoundEndWindow, and then
    // nothing opens.
    if (auto* window = dynamic_cast<IRoundEndWindow*>(co_await UIM::ResolveUIEntityAsync(*roundEnd))) window->Open(victory).Forget();
}

} // namespace Corvane::Tessaroid::AppManagers
