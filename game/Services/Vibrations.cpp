#include "game/Services/Vibrations.h"

#include "engine/Log.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "game/AppManagers/MVibrations.h"

namespace Corvane::Tessaroid::Services {

void Vibrations::PlayVibration(Configs::VibrationsTypes type) {
    auto* vibrations = Ferrokit::Core::ManagersCore::Managers::Resolve<AppManagers::MVibrations>();
    if (!vibrations) {
        Engine::Debug::LogError("[MVibration]: Action failed. Vibration Manager is not initialized yet.");
        return;
    }
    vibrations->PlayVibration(type);
}

} // namespace Corvane::Tessaroid::Services
