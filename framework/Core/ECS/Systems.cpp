/*
 * Passes each static call on to the container returned by SystemsContainer::Available(), looked up
 * afresh every time, so no container pointer outlives a call. The switches run to the end before
 * returning, while the waits hand back a task for the caller to await.
 */
#include "framework/Core/ECS/Systems.h"

namespace Ferrokit::Core::ECS {

void Systems::DisableSystemsWithTag(const std::string& tag) {
    if (SystemsContainer* container = SystemsContainer::Available()) container->DisableSystemsWithTag(tag);
}

void Systems::EnableSystemsWithTag(const std::string& tag) {
    if (SystemsContainer* container = SystemsContainer::Available()) container->EnableSystemsWithTag(tag);
}

void Systems::DisableAllRegisteredSystems() {
    if (SystemsContainer* container = SystemsContainer::Available()) container->DisableAllRegisteredSystems();
}

void Systems::EnableAllRegisteredSystems() {
    if (SystemsContainer* container = SystemsContainer::Available()) container->EnableAllRegisteredSystems();
}

Async::Task<void> Systems::SystemInitialization(std::type_index systemType) {
    SystemsContainer* container = SystemsContainer::Available();
    // This is a plain function, not a coroutine, so the container is looked up when the call is
    // made rather than when the task is awaited.
    return container ? container->SystemInitializationAwaiter(systemType) : Async::CompletedTask();
}

Async::Task<void> Systems::SystemsWithTagInitialization(const std::string& tag) {
    SystemsContainer* container = SystemsContainer::Available();
    return container ? container->SystemsWithTagInitializationAwaiter(tag) : Async::CompletedTask();
}

Async::Task<void> Systems::AllSystemsInitialization() {
    SystemsContainer* container = SystemsContainer::Available();
    return container ? container->AllSystemsInitializationAwaiter() : Async::CompletedTask();
}

} // namespace Ferrokit::Core::ECS
