#pragma once
#include "async/Task.h"
#include "framework/Core/ECS/SystemsContainer.h"

#include <string>
#include <typeindex>
#include <typeinfo>

namespace Ferrokit::Core::ECS {

// Static facade over the systems container's one instance. While the app shuts down there is no
// container: the switches do nothing and the waits complete at once.
class Systems {
public:
    Systems() = delete;

    static void DisableSystemsWithTag(const std::string& tag);
    static void EnableSystemsWithTag(const std::string& tag);
    static void DisableAllRegisteredSystems();
    static void EnableAllRegisteredSystems();
    template <class T> static Async::Task<void> SystemInitialization() { return SystemInitialization(std::type_index(typeid(T))); }
    static Async::Task<void> SystemInitialization(std::type_index systemType);
    static Async::Task<void> SystemsWithTagInitialization(const std::string& tag);
    static Async::Task<void> AllSystemsInitialization();
};

} // namespace Ferrokit::Core::ECS
