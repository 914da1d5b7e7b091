#pragma once
#include "async/Task.h"
#include "engine/Ref.h"
#include "framework/Core/ManagersCore/Manager.h"
#include "rx/CompositeDisposable.h"
#include "rx/ReactiveCommand.h"
#include "rx/ReactiveProperty.h"

namespace Corvane::Tessaroid::AppManagers {

class MData;
class MWorld;

// Runs the rounds: publishes their events as commands and their progress as a property; the
// gameplay parts react to these and never call each other for round control.
class MGame : public Ferrokit::Core::ManagersCore::Manager<MGame> {
public:
    // Out of line: making and destroying its members is compiled once, in MGame.cpp, not in every
    // source that adds the component.
    MGame();
    ~MGame() override;

    Rx::ReactiveCommand<> OnRoundStarted;
    Rx::ReactiveCommand<bool> OnRoundFinished; // true for a won round
    Rx::ReactiveCommand<> WinConditionReached;
    Rx::ReactiveCommand<> LoseConditionReached;
    Rx::ReactiveCommand<> OnFinishAnim;
    // A cube accepted by a target object.
    Rx::ReactiveCommand<> OnCubeDelivered;
    Rx::ReactiveProperty<int> RoundProgressPercent{0};

    Async::Task<void> LaunchRound();
    Async::Task<void> EndRound(bool victory);
    Async::Task<void> StartGameplay();
    Async::Task<void> FinishGameplay(bool victory);
    void BindWin();
    void BindLose();

protected:
    Async::Task<void> ManagerInitialization() override;

private:
    // The first delivery ends the steering hint for good: the flag is saved at once, so a crash
    // later in the round cannot bring the hint back.
    void CompleteTutorial();

    Rx::CompositeDisposable _roundDisposables;
    Rx::CompositeDisposable _lifetimeDisposables;
    Engine::Ref<MWorld> _mWorld;
    Engine::Ref<MData> _data;
};

} // namespace Corvane::Tessaroid::AppManagers
