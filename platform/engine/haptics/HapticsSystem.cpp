#include "engine/haptics/HapticsSystem.h"

#include "engine/Application.h"
#include "engine/ResettableStatic.h"
#include "engine/haptics/BrowserHaptics.h"
#include "engine/haptics/HapticsRecorder.h"
#include "engine/haptics/LogHaptics.h"

namespace Engine {

namespace {
ResettableStatic<std::shared_ptr<Haptics>> g_haptics;
} // namespace

void HapticsSystem::UseLog() { Use(std::make_shared<LogHaptics>()); }

void HapticsSystem::UseRecorder() { Use(nullptr); }

void HapticsSystem::Use(std::shared_ptr<Haptics> haptics) {
    g_haptics.Get() = haptics ? std::move(haptics) : std::make_shared<HapticsRecorder>();
}

Haptics& HapticsSystem::Current() {
    if (!g_haptics.Get()) {
        // A desktop has no vibrator: with a window each vibration is reported in the log; headless
        // engines (tests, --headless) record them.
        // In a browser the page's vibration call serves where there is one.
        if (Application::IsHeadless()) g_haptics.Get() = std::make_shared<HapticsRecorder>();
#ifdef __EMSCRIPTEN__
        else g_haptics.Get() = std::make_shared<BrowserHaptics>();
#else
        else g_haptics.Get() = std::make_shared<LogHaptics>();
#endif
    }
    return *g_haptics.Get();
}

HapticsRecorder* HapticsSystem::Recorder() { return dynamic_cast<HapticsRecorder*>(&Current()); }

} // namespace Engine
