/*
 * Forwards each call unchanged to the static function of the same name in Systems. It keeps no
 * state of its own, so calls through either class act on the same systems, and a change of
 * behaviour belongs in Systems.
 */
#pragma once
#include "framework/Core/ECS/Systems.h"

#include <string>
#include <typeindex>

namespace Ferrokit::Core::ECS {

// The same facade as Systems under its other name; start-up waits through
// ESystems::AllSystemsInitialization().
class ESystems {
public:
    ESystems() = delete;

    static void DisableSystemsWithTag(const std::string& tag) { Systems::DisableSystemsWithTag(tag); }
    static void EnableSystemsWithTag(const std::string& tag) { Systems::EnableSystemsWithTag(tag); }
    static void DisableAllRegisteredSystems() { Systems::DisableAllRegisteredSystems(); }
    static void EnableAllRegisteredSystems() { Systems::EnableAllRegisteredSystems(); }
    template <class T> static Async::Task<void> SystemInitialization() { return Systems::SystemInitialization<T>(); }
    static Async::Task<void> SystemInitialization(std::type_index systemType) { return Systems::SystemInitialization(systemType); }
    // Not a coroutine: the task from Systems goes straight to the caller, and `tag` is passed on
    // by reference with no copy made here.
    static Async::Task<void> SystemsWithTagInitialization(const std::string& tag) {
        return Systems::SystemsWithTagInitialization(tag);
    }
    static Async::Task<void> AllSystemsInitialization() { return Systems::AllSystemsInitialization(); }
};

} // namespace Ferrokit::Core::ECS
