#pragma once
#include "engine/Behaviour.h"

#include <chrono>
#include <vector>

namespace Corvane::Tessaroid::Autoplay {

// Measures how long the frames of a round in play take: the wall time from one frame to the next
// while the round's screen shows, so with the window's pacing and vertical sync off it is each
// frame's own work (game, physics, drawing and the swap). When it goes (at the end of the run) it
// prints one line: the median and the 99th percentile.
class FrameTimesReport : public Engine::Behaviour {
protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::vector<double> _milliseconds;
    std::chrono::steady_clock::time_point _last;
    bool _measuring = false;
};

} // namespace Corvane::Tessaroid::Autoplay
