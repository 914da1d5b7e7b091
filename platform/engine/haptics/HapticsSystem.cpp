/*
 * Holds one shared haptics object and hands it out by reference. The first request for it creates
 * the platform's default, unless one of the Use calls has already put another in place. Replacing
 * it drops this holder's share of the old object, so a reference obtained earlier should not be
 * kept across a Use call.
 */
#include "engine/haptics/HapticsSystem.h"

#include "engine/Application.h"
#include "engine/ResettableStatic.h"
#include "engine/haptics/BrowserHaptics.h"
#include "engine/haptics/HapticsRecorder.h"
#include "engine/haptics/LogHaptics.h"
#include "engine/haptics/RumbleHaptics.h"

#include "engine/Log.h"

namespace Engine {

namespace {
ResettableStatic<std::shared_ptr<Haptics>> g_haptics;
} // namespace

void HapticsSystem::UseLog() { Use(std::make_shared<LogHaptics>()); }

void HapticsSystem::UseRecorder() { Use(nullptr); }

void HapticsSystem::Use(std::shared_ptr<Haptics> haptics) {
    g_haptics.Get() = haptics ? std::move(haptics) : std::make_shared<HapticsRecorder>();
}

HapticsSystem::Kind HapticsSystem::DefaultKind(bool headless) {
    // Headless wins over the platform, so tests record on every build.
    if (headless) return Kind::Recorder;
#if defined(__ANDROID__)
    return Kind::Rumble;
#elif defined(__EMSCRIPTEN__)
    return Kind::Browser; // the page's vibration call, where the browser has one
#else
    // A desktop has no vibrator (a game pad's motors are not the player's phone): the log says
    // what it would do.
    return Kind::Log;
#endif
}

Haptics& HapticsSystem::Current() {
    if (!g_haptics.Get()) {
        switch (DefaultKind(Application::IsHeadless())) {
        case Kind::Recorder: g_haptics.Get() = std::make_shared<HapticsRecorder>(); break;
        case Kind::Rumble: {
            std::string problem;
            // Opening can fail at run time, so the reason is logged once and the log object is
            // stored, which keeps later calls from trying the device again.
            if (auto rumble = RumbleHaptics::OpenFirstDevice(&problem)) {
                g_haptics.Get() = std::move(rumble);
                break;
            }
            Debug::Log("Vibration goes to the log: " + problem + ".");
            g_haptics.Get() = std::make_shared<LogHaptics>();
            break;
        }
        case Kind::Browser: g_haptics.Get() = std::make_shared<BrowserHaptics>(); break;
        case Kind::Log: g_haptics.Get() = std::make_shared<LogHaptics>(); break;
        }
    }
    return *g_haptics.Get();
}

// Going through Current means that asking for the recorder also makes the default choice when none
// exists yet.
HapticsRecorder* HapticsSystem::Recorder() { return dynamic_cast<HapticsRecorder*>(&Current()); }

} // namespace Engine
