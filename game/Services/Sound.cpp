/*
 * Forwards sound and music calls to the manager whose type was set through SetManagerType, looking
 * it up anew on each call through Manager.
 */
#include "game/Services/Sound.h"

#include "engine/Log.h"
#include "game/Services/ManagerSlot.h"

namespace Corvane::Tessaroid::Services {
namespace {
// Logs the error itself, so callers only test for null. A call made too early is dropped, not kept
// for later.
ISoundPlayer* Manager() {
    auto* sound = ManagerSlot<ISoundPlayer>::Resolve();
    if (!sound) Engine::Debug::LogError("[MSound]: Action failed. Sound Manager is not initialized yet.");
    return sound;
}
} // namespace

void Sound::SetManagerType(std::type_index managerType) { ManagerSlot<ISoundPlayer>::Set(managerType); }

void Sound::PlaySound(Configs::SoundTypes type) {
    if (ISoundPlayer* sound = Manager()) sound->PlaySound(type);
}

void Sound::PlayMusic(Configs::MusicTypes type) {
    if (ISoundPlayer* sound = Manager()) sound->PlayMusic(type);
}

void Sound::PauseMusic() {
    if (ISoundPlayer* sound = Manager()) sound->PauseMusic();
}

void Sound::ResumeMusic() {
    if (ISoundPlayer* sound = Manager()) sound->ResumeMusic();
}

} // namespace Corvane::Tessaroid::Services
