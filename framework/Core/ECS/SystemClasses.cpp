#include "framework/Core/ECS/SystemClasses.h"

#include "framework/Core/ECS/SystemsAutoRegistration.h"

#include <deque>

namespace Ferrokit::Core::ECS {
namespace {

// Built on first use: the macro's registrations run during static initialisation, in any order.
std::deque<SystemClass>& Table() {
    static std::deque<SystemClass> table; // a deque: entries never move, systems keep pointers to them
    return table;
}

} // namespace

bool SystemClasses::Add(SystemClass systemClass) {
    SystemsAutoRegistration::Install();
    if (!Find(systemClass.Type)) Table().push_back(std::move(systemClass));
    return true;
}

const SystemClass* SystemClasses::Find(std::type_index systemType) {
    for (const SystemClass& entry : Table())
        if (entry.Type == systemType) return &entry;
    return nullptr;
}

std::vector<const SystemClass*> SystemClasses::All() {
    std::vector<const SystemClass*> all;
    for (const SystemClass& entry : Table()) all.push_back(&entry);
    return all;
}

} // namespace Ferrokit::Core::ECS
