/*
 * Forwards vibration calls to the manager whose type was set through SetManagerType; a call that
 * finds no manager logs an error and is dropped, not kept for later.
 */
#include "game/Services/Vibrations.h"

#include "engine/Log.h"
#include "game/Services/ManagerSlot.h"

namespace Corvane::Tessaroid::Services {

void Vibrations::SetManagerType(std::type_index managerType) { ManagerSlot<IVibrationPlayer>::Set(managerType); }

void Vibrations::PlayVibration(Configs::VibrationsTypes type) {
    auto* vibrations = ManagerSlot<IVibrationPlayer>::Resolve();
    if (!vibrations) {
        Engine::Debug::LogError("[MVibration]: Action failed. Vibration Manager is not initialized yet.");
        return;
    }
    vibrations->PlayVibration(type);
}

} // namespace Corvane::Tessaroid::Services
