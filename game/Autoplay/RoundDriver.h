#pragma once
#include "async/Task.h"
#include "engine/Behaviour.h"

namespace Corvane::Tessaroid::Autoplay {

// Plays rounds back to back in a headless run: launches each round as the main window's play button
// does, waits for its end, continues as the round-end window's continue button does (the level
// reward, then the next level behind the menu), and prints one line per finished round. A round
// that has not finished within 10 minutes of game time fails the run.
class RoundDriver : public Engine::Behaviour {
public:
    static constexpr double kRoundLimitSeconds = 600.0;

    explicit RoundDriver(int rounds = 1) : _rounds(rounds) {}
    // 0 after every round finished; 1 after a failed round.
    static int ExitStatus();

protected:
    void Start() override;

private:
    Async::Task<void> Run();

    int _rounds;
};

} // namespace Corvane::Tessaroid::Autoplay
