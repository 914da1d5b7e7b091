#pragma once

namespace Ferrokit::Core::ECS {

// Creates, after the first scene of each engine run has loaded, one system of every registered
// class that carries RegisterAutomatically and is not catalogued yet, on the systems container's
// own scene object.
class SystemsAutoRegistration {
public:
    SystemsAutoRegistration() = delete;

    // Makes every engine started from now on run the registration after its first scene load.
    // Idempotent; the class table calls it as soon as it holds a class.
    static void Install();
    // The registration itself (the first scene load runs it).
    static void RegisterSystems();
};

} // namespace Ferrokit::Core::ECS
