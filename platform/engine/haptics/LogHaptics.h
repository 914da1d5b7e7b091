#pragma once
#include "engine/haptics/Haptics.h"

namespace Engine {

// The desktop's haptics: each vibration becomes one line of the engine log.
class LogHaptics final : public Haptics {
public:
    void Vibrate(float durationSeconds, float amplitude) override;
};

} // namespace Engine
