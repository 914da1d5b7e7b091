#pragma once
#include "framework/Core/ManagersCore/Managers.h"

#include <optional>
#include <typeindex>

namespace Corvane::Tessaroid::Services {

// The manager type a service facade forwards to, named once by the manager's constructor. One slot
// per player interface, shared by every engine of the process; resolving goes through the running
// engine's managers, so a facade never holds a manager that has been destroyed.
template <class Player>
class ManagerSlot {
public:
    static void Set(std::type_index managerType) { Type() = managerType; }

    // The running engine's manager, or null before it exists (or when it is not a Player).
    static Player* Resolve() {
        const auto& type = Type();
        return type ? dynamic_cast<Player*>(Ferrokit::Core::ManagersCore::Managers::Resolve(*type)) : nullptr;
    }

private:
    static std::optional<std::type_index>& Type() {
        static std::optional<std::type_index> type;
        return type;
    }
};

} // namespace Corvane::Tessaroid::Services
