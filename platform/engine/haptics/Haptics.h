#pragma once

namespace Engine {

// The device's vibrator. Amplitude is in the vibrator's own units, as phones take it (Android:
// 1 to 255); a desktop has no vibrator and only reports what it would do.
class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void Vibrate(float durationSeconds, float amplitude) = 0;
};

} // namespace Engine
