#pragma once
#include "engine/haptics/Haptics.h"

#include <memory>

namespace Engine {

class HapticsRecorder;

// The haptics of the running engine, chosen once per engine when first used: a headless engine
// (tests, --headless) gets a HapticsRecorder, an engine with a window the desktop log. The Use*
// calls replace that choice (a headless app run that wants its vibrations in the log calls
// UseLog()); it ends with the engine.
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
