#pragma once
#include "engine/haptics/Haptics.h"

#include <memory>

namespace Engine {

class HapticsRecorder;

// The haptics of the running engine. Every engine starts with a HapticsRecorder (tests); the app
// switches to the desktop log with UseLog() once its Runtime exists. The choice ends with the engine.
class HapticsSystem {
public:
    static void UseLog();
    static void UseRecorder();
    // Any haptics, for tests with their own; null restores a fresh recorder.
    static void Use(std::shared_ptr<Haptics> haptics);

    static Haptics& Current();
    // The recorder when it is the current haptics; null otherwise.
    static HapticsRecorder* Recorder();
};

} // namespace Engine
