#pragma once
#include "engine/haptics/Haptics.h"

#include <vector>

namespace Engine {

// The haptics of tests: records every vibration with the frame it was asked for in.
class HapticsRecorder final : public Haptics {
public:
    struct Vibration {
        float DurationSeconds;
        float Amplitude;
        int Frame; // Time::FrameCount() at the call; 0 outside an engine
    };

    void Vibrate(float durationSeconds, float amplitude) override;

    const std::vector<Vibration>& Vibrations() const { return _vibrations; }
    void Clear() { _vibrations.clear(); }

private:
    std::vector<Vibration> _vibrations;
};

} // namespace Engine
