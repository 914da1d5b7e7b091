#pragma once
#include "game/Configs/VibrationsTypes.h"

namespace Corvane::Tessaroid::Services {

// Plays vibrations from anywhere, through the registered MVibrations. Before it is registered (or
// when it never could be) each call logs an error and does nothing.
class Vibrations {
public:
    static void PlayVibration(Configs::VibrationsTypes type);
};

} // namespace Corvane::Tessaroid::Services
