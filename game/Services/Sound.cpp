#include "game/Services/Sound.h"

#include "engine/Log.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "game/AppManagers/MSound.h"

namespace Corvane::Tessaroid::Services {

namespace {

AppManagers::MSound* Manager() {
    AppManagers::MSound* sound = Ferrokit::Core::ManagersCore::Managers::Resolve<AppManagers::MSound>();
    if (!sound) Engine::Debug::LogError("[MSound]: Action failed. Sound Manager is not initialized yet.");
    return sound;
}

} // namespace

void Sound::PlaySound(Configs::SoundTypes type) {
    if (AppManagers::MSound* sound = Manager()) sound->PlaySound(type);
}

void Sound::PlayMusic(Configs::MusicTypes type) {
    if (AppManagers::MSound* sound = Manager()) sound->PlayMusic(type);
}

void Sound::PauseMusic() {
    if (AppManagers::MSound* sound = Manager()) sound->PauseMusic();
}

void Sound::ResumeMusic() {
    if (AppManagers::MSound* sound = Manager()) sound->ResumeMusic();
}

} // namespace Corvane::Tessaroid::Services
