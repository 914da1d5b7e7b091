#pragma once
#include "game/Configs/VibrationsTypes.h"

#include <typeindex>

namespace Corvane::Tessaroid::Services {

// What the facade vibrates through. The vibrations manager implements it; it sits above this
// folder, so it names its type to the facade when it is made.
class IVibrationPlayer {
public:
    virtual void PlayVibration(Configs::VibrationsTypes type) = 0;

protected:
    ~IVibrationPlayer() = default;
};

// Plays vibrations from anywhere, through the registered MVibrations, looked up on each call.
// Before it is registered (or when it never could be) each call logs an error and does nothing.
class Vibrations {
public:
    static void PlayVibration(Configs::VibrationsTypes type);

    // The manager type the calls go to; it must implement IVibrationPlayer.
    static void SetManagerType(std::type_index managerType);
};

} // namespace Corvane::Tessaroid::Services
