#pragma once
#include "engine/Behaviour.h"

#include <chrono>

namespace Corvane::Tessaroid::Autoplay {

// Measures the start-up as a player sees it: from the process start to the frame in which the main
// menu is fully visible (the loading screen and the fade over the menu gone) and takes touches.
// Prints one line and quits.
class StartupReport : public Engine::Behaviour {
public:
    explicit StartupReport(std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now())
        : _processStart(processStart) {}

protected:
    void Update() override;

private:
    std::chrono::steady_clock::time_point _processStart;
};

} // namespace Corvane::Tessaroid::Autoplay
