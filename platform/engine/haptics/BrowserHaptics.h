#pragma once
#include "engine/haptics/Haptics.h"

namespace Engine {

// The browser's haptics: navigator.vibrate where the browser has it (phones' browsers mostly);
// elsewhere a vibration is a log line, as on the desktop.
class BrowserHaptics final : public Haptics {
public:
    void Vibrate(float durationSeconds, float amplitude) override;
};

} // namespace Engine
