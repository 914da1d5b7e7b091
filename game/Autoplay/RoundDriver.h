#pragma once
#include "async/Task.h"
#include "engine/Behaviour.h"

#include <string>

namespace Corvane::Tessaroid::Autoplay {

// Plays rounds back to back through the screens, as a player does: taps play in the main menu, lets
// the built-in player steer, taps continue in the round-end window (which pays the reward and brings
// back the menu), and prints one line per finished round. A round that has not finished within 10
// minutes of game time, or a screen that never takes its press, fails the run.
//
// Before the second round it visits the settings once, as a curious player does: it opens the
// gear's fold-out, turns the sound off and on again, opens the settings popup from the info button
// and closes it, and folds the settings in again, all by taps. A setting that does not follow its
// toggle, or a part that never shows or hides, fails the run.
class RoundDriver : public Engine::Behaviour {
public:
    static constexpr double kRoundLimitSeconds = 600.0;
    static constexpr int kSettingsVisitRound = 2;

    explicit RoundDriver(int rounds = 1, bool reportMemory = false) : _rounds(rounds), _reportMemory(reportMemory) {}
    // 0 after every round finished; 1 after a failed round.
    static int ExitStatus();

protected:
    void Start() override;

private:
    Async::Task<void> Run();
    static Async::Task<void> Fail(const std::string& why);
    // The settings visit; the reason it failed, or empty.
    static Async::Task<std::string> VisitSettings();

    int _rounds;
    bool _reportMemory;
};

} // namespace Corvane::Tessaroid::Autoplay
