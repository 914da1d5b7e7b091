#pragma once
#include "async/Task.h"
#include "engine/Ref.h"
#include "framework/Core/ECS/BaseSystem.h"
#include "framework/Utilities/Singleton.h"

#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Ferrokit::Core::ECS {

// The catalogue of systems: one system per class, in the order they were entered. Systems enter
// it on creation and leave it on destruction, enabled or not.
class SystemsContainer : public Utilities::Singleton<SystemsContainer> {
public:
    // The instance, or null without a warning while the application shuts down.
    // Defined out of line: the look-up (find or create the instance) is compiled once, not in every
    // source that resolves through the registry.
    static SystemsContainer* Available();

    // Throws Extensions::ArgumentNullException naming "system" for a null system; logs and
    // refuses a second system of a class that is already catalogued.
    void AddSystemToCatalog(BaseSystem* system, std::type_index systemType);
    void RemoveSystemFromCatalog(std::type_index systemType);
    bool CheckIfSystemCataloged(std::type_index systemType) const { return CatalogedSystem(systemType) != nullptr; }
    // Catalogued, and its behaviour enabled.
    bool CheckIfSystemEnabled(std::type_index systemType) const;
    BaseSystem* CatalogedSystem(std::type_index systemType) const;

    // Each switches the systems that are catalogued when it is called, in catalogue order.
    void DisableSystemsWithTag(const std::string& tag) { SetEnabled(Catalogued(tag), false); }
    void EnableSystemsWithTag(const std::string& tag) { SetEnabled(Catalogued(tag), true); }
    void DisableAllRegisteredSystems() { SetEnabled(Catalogued(std::nullopt), false); }
    void EnableAllRegisteredSystems() { SetEnabled(Catalogued(std::nullopt), true); }

    // Waits until the system of class T is initialised. A class that is still not catalogued one
    // frame later is logged ("System {0} is not cataloged.") and the wait ends.
    template <class T> Async::Task<void> SystemInitializationAwaiter() {
        return SystemInitializationAwaiter(std::type_index(typeid(T)));
    }
    Async::Task<void> SystemInitializationAwaiter(std::type_index systemType);
    // Wait until every system catalogued (with `tag`) is initialised, one after the other in
    // catalogue order, with no time-out. With an empty catalogue they first wait one frame.
    Async::Task<void> SystemsWithTagInitializationAwaiter(std::string tag);
    Async::Task<void> AllSystemsInitializationAwaiter();

private:
    using Entry = std::pair<std::type_index, Engine::Ref<BaseSystem>>;

    std::vector<Engine::Ref<BaseSystem>> Catalogued(const std::optional<std::string>& tag) const;
    static void SetEnabled(const std::vector<Engine::Ref<BaseSystem>>& systems, bool enabled);
    Async::Task<void> InitializationAwaiter(std::optional<std::string> tag);
    const Entry* Find(std::type_index systemType) const;

    std::vector<Entry> _systemsCatalog;
};

} // namespace Ferrokit::Core::ECS
