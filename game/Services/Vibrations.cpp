#include "game/Services/Vibrations.h"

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
} // namespace

void Vibrations::SetManagerType(std::type_index managerType) { ManagerType() = managerType; }

void Vibrations::PlayVibration(Configs::VibrationsTypes type) {
    auto* vibrations =
        ManagerType() ? dynamic_cast<IVibrationPlayer*>(Ferrokit::Core::ManagersCore::Managers::Resolve(*ManagerType())) : nullptr;
    if (!vibrations) {
        Engine::Debug::LogError("[MVibration]: Action failed. Vibration Manager is not initialized yet.");
        return;
    }
    vibrations->PlayVibration(type);
}

} // namespace Corvane::Tessaroid::Services
