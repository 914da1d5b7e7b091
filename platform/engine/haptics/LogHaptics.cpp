/*
 * Formats each request as one log line, so 0.05 s at amplitude 128 reads "vibrate 0.050 s at
 * amplitude 128".
 */
#include "engine/haptics/LogHaptics.h"

#include "engine/Log.h"

#include <fmt/format.h>

namespace Engine {

void LogHaptics::Vibrate(float durationSeconds, float amplitude) {
    Debug::Log(fmt::format("[Haptics]: vibrate {:.3f} s at amplitude {:g}", durationSeconds, amplitude));
}

} // namespace Engine
