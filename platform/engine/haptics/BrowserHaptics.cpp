/*
 * Passes a vibration to the browser as whole milliseconds, and to the log when the browser does
 * not take it or the build is not for Emscripten.
 */
#include "engine/haptics/BrowserHaptics.h"

#include "engine/haptics/LogHaptics.h"

#include <algorithm>
#include <cmath>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {

// 1 when the browser took the pattern; vibrate has no amplitude, only a duration.
EM_JS(int, tessaroid_vibrate, (int milliseconds), {
    if (typeof navigator === "undefined" || typeof navigator.vibrate !== "function") return 0;
    return navigator.vibrate(milliseconds) ? 1 : 0;
});

} // namespace
#endif

namespace Engine {

void BrowserHaptics::Vibrate(float durationSeconds, float amplitude) {
    // Written as negated comparisons so that NaN is dropped too.
    if (!(durationSeconds > 0.0f) || !(amplitude > 0.0f)) return;
#ifdef __EMSCRIPTEN__
    const int milliseconds = static_cast<int>(std::lround(std::min(durationSeconds, 10.0f) * 1000.0f));
    // 0.0004 s rounds to 0, which would cancel a vibration instead of starting one.
    if (tessaroid_vibrate(std::max(milliseconds, 1))) return;
#endif
    LogHaptics().Vibrate(durationSeconds, amplitude);
}

} // namespace Engine
