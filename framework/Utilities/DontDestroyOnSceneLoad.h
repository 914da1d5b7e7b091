#pragma once
#include "engine/Behaviour.h"

namespace Ferrokit::Utilities {

// Keeps its scene object, with its children, alive when another scene is loaded in place of its own.
class DontDestroyOnSceneLoad : public Engine::Behaviour {
protected:
    void Awake() override;
};

} // namespace Ferrokit::Utilities
