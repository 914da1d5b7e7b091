#include "game/Services/Sound.h"

#include "engine/Log.h"
#include "framework/Core/ManagersCore/Managers.h"

#include <optional>

namespace Corvane::Tessaroid::Services {
namespace {
// A type identity, the same for every engine of the process.
std::optional<std::type_index>& ManagerType() {
    static std::optional<std::type_index> type;
    return type;
}

ISoundPlayer* Manager() {
    auto* sound = ManagerType() ? dynamic_cast<ISoundPlayer*>(Ferrokit::Core::ManagersCore::Managers::Resolve(*ManagerType())) : nullptr;
    if (!sound) Engine::Debug::LogError("[MSound]: Action failed. Sound Manager is not initialized yet.");
    return sound;
}
} // namespace

void Sound::SetManagerType(std::type_index managerType) { ManagerType() = managerType; }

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
