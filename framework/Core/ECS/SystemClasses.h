#pragma once
#include "framework/Core/ECS/SystemClass.h"

#include <typeindex>
#include <vector>

namespace Ferrokit::Core::ECS {

// The table of registered system classes, filled while the program starts (before main). A
// system looks its class up here on creation; automatic registration walks it after the first
// scene load.
class SystemClasses {
public:
    SystemClasses() = delete;

    // Enters a class; a class registered twice keeps its first entry. Returns true, for the macro.
    static bool Add(SystemClass systemClass);
    static const SystemClass* Find(std::type_index systemType);
    // In registration order.
    static std::vector<const SystemClass*> All();
};

} // namespace Ferrokit::Core::ECS

#define TESSAROID_ECS_CONCAT_INNER(a, b) a##b
#define TESSAROID_ECS_CONCAT(a, b) TESSAROID_ECS_CONCAT_INNER(a, b)

// Registers a system class with its class markers. Write it once, at namespace scope in the
// class's source file: every system class that is created needs it.
#define TESSAROID_REGISTER_SYSTEM(Type)                                                                    \
    [[maybe_unused]] static const bool TESSAROID_ECS_CONCAT(tessaroidSystemRegistered_, __COUNTER__) = \
        ::Ferrokit::Core::ECS::SystemClasses::Add(::Ferrokit::Core::ECS::SystemClass::Of<Type>())
