#pragma once
#include "engine/haptics/Haptics.h"

#include <memory>

namespace Engine {

class HapticsRecorder;

// The haptics of the running engine, chosen once per engine when first used: a headless engine
// (tests, --headless) gets a HapticsRecorder; an engine with a window on a phone the device's
// vibrator through SDL's rumble (the log when it has none), on a desktop the log. The Use*
// calls replace that choice (a headless app run that wants its vibrations in the log calls
// UseLog()); it ends with the engine.
class HapticsSystem {
public:
    enum class Kind { Recorder, Log, Rumble, Browser };
    // What an engine starts with on this platform.
    static Kind DefaultKind(bool headless);
    static void UseLog();
    static void UseRecorder();
    // Any haptics, for tests with their own; null restores a fresh recorder.
    static void Use(std::shared_ptr<Haptics> haptics);

    static Haptics& Current();
    // The recorder when it is the current haptics; null otherwise.
    static HapticsRecorder* Recorder();
};

} // namespace Engine
