/*
 * Drives an SDL haptic device through a player callback, so the conversion of amplitude and
 * duration works the same with a real device or a substitute. Opening takes the first device that
 * supports rumble and initialises it; the resulting object then owns both the device and one hold
 * on SDL's haptic subsystem.
 */
#include "engine/haptics/RumbleHaptics.h"

#include "engine/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace Engine {

std::unique_ptr<RumbleHaptics> RumbleHaptics::OpenFirstDevice(std::string* problem) {
    auto fail = [problem](std::string why) -> std::unique_ptr<RumbleHaptics> {
        if (problem) *problem = std::move(why);
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return fail(std::string("no haptics (") + SDL_GetError() + ")");
    for (int index = 0; index < SDL_NumHaptics(); ++index) {
        SDL_Haptic* device = SDL_HapticOpen(index);
        if (!device) continue;
        if (SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0) {
            auto haptics = std::make_unique<RumbleHaptics>([device](float strength, uint32_t milliseconds) {
                return SDL_HapticRumblePlay(device, strength, milliseconds) == 0;
            });
            // Set only here: an object built around another player keeps null, and its destructor
            // leaves SDL alone.
            haptics->_device = device;
            return haptics;
        }
        SDL_HapticClose(device);
    }
    // Balances the SDL_InitSubSystem above, as no object exists whose destructor would do it.
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return fail("no haptic device that can rumble");
}

RumbleHaptics::~RumbleHaptics() {
    if (!_device) return;
    // The device has to be closed before its subsystem shuts down.
    SDL_HapticClose(static_cast<SDL_Haptic*>(_device));
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

float RumbleHaptics::StrengthOf(float amplitude) {
    // NaN would pass through clamp unchanged, so it becomes no vibration. An amplitude of 128
    // gives about 0.5, and 255 or more gives 1.
    if (!std::isfinite(amplitude)) return 0.0f;
    return std::clamp(amplitude / 255.0f, 0.0f, 1.0f);
}

uint32_t RumbleHaptics::MillisecondsOf(float durationSeconds) {
    if (!std::isfinite(durationSeconds)) return 1;
    return static_cast<uint32_t>(std::clamp(std::lround(durationSeconds * 1000.0f), 1l, 5000l));
}

void RumbleHaptics::Vibrate(float durationSeconds, float amplitude) {
    const float strength = StrengthOf(amplitude);
    // Zero, negative and non-finite amplitudes end here without reaching the player.
    if (strength <= 0.0f) return;
    if (!_player(strength, MillisecondsOf(durationSeconds))) Debug::LogWarning(std::string("Vibration refused: ") + SDL_GetError());
}

} // namespace Engine
