#pragma once
#include "engine/haptics/Haptics.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Engine {

// Vibration through SDL's haptic rumble: a phone's vibrator (SDL's Android build offers it as a
// haptic device when the app may vibrate), a game pad's motors elsewhere.
class RumbleHaptics final : public Haptics {
public:
    // Plays one rumble: strength 0..1, length in milliseconds; false when the device refused it.
    using Player = std::function<bool(float strength, uint32_t milliseconds)>;

    // The first haptic device that can rumble; null with the reason when there is none.
    static std::unique_ptr<RumbleHaptics> OpenFirstDevice(std::string* problem);
    // Plays through `player` (tests give their own).
    explicit RumbleHaptics(Player player) : _player(std::move(player)) {}
    ~RumbleHaptics() override;
    RumbleHaptics(const RumbleHaptics&) = delete;
    RumbleHaptics& operator=(const RumbleHaptics&) = delete;

    void Vibrate(float durationSeconds, float amplitude) override;

    // A phone's amplitude (1 to 255, as Android takes it) as a rumble strength in 0..1.
    static float StrengthOf(float amplitude);
    // At least 1 ms, at most 5 s: a vibration is a short touch, never a buzz that outlives the cause.
    static uint32_t MillisecondsOf(float durationSeconds);

private:
    Player _player;
    void* _device = nullptr; // SDL_Haptic, closed with the backend
};

} // namespace Engine
