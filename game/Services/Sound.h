#pragma once
#include "game/Configs/MusicTypes.h"
#include "game/Configs/SoundTypes.h"

#include <typeindex>

namespace Corvane::Tessaroid::Services {

// What the facade plays through. The sound manager implements it; it sits above this folder, so it
// names its type to the facade when it is made (Sound::SetManagerType).
class ISoundPlayer {
public:
    virtual void PlaySound(Configs::SoundTypes type) = 0;
    virtual void PlayMusic(Configs::MusicTypes type) = 0;
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;

protected:
    ~ISoundPlayer() = default;
};

// Plays sounds and music from anywhere, through the registered MSound, looked up on each call.
// Before it is registered (or when it never could be) each call logs an error and does nothing.
class Sound {
public:
    static void PlaySound(Configs::SoundTypes type);
    static void PlayMusic(Configs::MusicTypes type);
    static void PauseMusic();
    static void ResumeMusic();

    // The manager type the calls go to; it must implement ISoundPlayer.
    static void SetManagerType(std::type_index managerType);
};

} // namespace Corvane::Tessaroid::Services
