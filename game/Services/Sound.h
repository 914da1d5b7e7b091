#pragma once
#include "game/Configs/MusicTypes.h"
#include "game/Configs/SoundTypes.h"

namespace Corvane::Tessaroid::Services {

// Plays sounds and music from anywhere, through the registered MSound. Before it is registered (or
// when it never could be) each call logs an error and does nothing.
class Sound {
public:
    static void PlaySound(Configs::SoundTypes type);
    static void PlayMusic(Configs::MusicTypes type);
    static void PauseMusic();
    static void ResumeMusic();
};

} // namespace Corvane::Tessaroid::Services
