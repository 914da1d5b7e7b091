#pragma once
#include "engine/Behaviour.h"

namespace Corvane::FrameworkUI {

// An effect behaviour (spelled so) whose start and per-frame hooks do nothing. It declares none of
// its own, so the engine drops it from the frame loops after its first frame.
class PEDestoryTimed : public Engine::Behaviour {
protected:
    void Start() override {}
};

} // namespace Corvane::FrameworkUI
