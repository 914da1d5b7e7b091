#pragma once
#include "engine/Math.h"

#include <utility>
#include <vector>

namespace Corvane::FrameworkUI {

// The start and end points and colours of a particle flight, one entry per particle.
class ParticlesArgs {
public:
    ParticlesArgs(std::vector<Engine::Vector3> startPos, std::vector<Engine::Vector3> endPos, std::vector<Engine::Color32> startColors,
                  std::vector<Engine::Color32> endColors)
        : StartPos(std::move(startPos)), EndPos(std::move(endPos)), StartColors(std::move(startColors)), EndColors(std::move(endColors)) {}

    int ParticlesCount() const { return static_cast<int>(StartPos.size()); }

    std::vector<Engine::Vector3> StartPos;
    std::vector<Engine::Vector3> EndPos;
    std::vector<Engine::Color32> StartColors;
    std::vector<Engine::Color32> EndColors;
};

} // namespace Corvane::FrameworkUI
