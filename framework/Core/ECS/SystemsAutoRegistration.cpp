#include "framework/Core/ECS/SystemsAutoRegistration.h"

#include "engine/Log.h"
#include "engine/ResettableStatic.h"
#include "engine/Runtime.h"
#include "engine/TypeName.h"
#include "framework/Core/ECS/SystemClasses.h"
#include "framework/Core/ECS/SystemsContainer.h"

#include <fmt/format.h>

namespace Ferrokit::Core::ECS {

void SystemsAutoRegistration::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // Process-wide state is reset whenever an engine starts or ends; at the start is when each new
    // engine gets its subscription. The reset at the end (after the quit sequence) is skipped.
    Engine::ResettableStatics::Register([] {
        if (!Engine::Runtime::HasCurrent() || Engine::Runtime::Current().QuitRequested()) return;
        Engine::Runtime::Current().SceneLoadedCallbacks().Add([] {
            if (Engine::Runtime::Current().SceneLoadCount() == 1) RegisterSystems();
        });
    });
}

void SystemsAutoRegistration::RegisterSystems() {
    std::vector<const SystemClass*> automatic;
    for (const SystemClass* systemClass : SystemClasses::All())
        if (systemClass->CreatedAutomatically && systemClass->AddTo) automatic.push_back(systemClass);
    if (automatic.empty()) return;

    SystemsContainer* container = SystemsContainer::Available();
    if (!container) return;
    Engine::Ref<SystemsContainer> alive(container);
    for (const SystemClass* systemClass : automatic) {
        if (!alive) return; // a system's creation took the container down
        if (alive->CheckIfSystemCataloged(systemClass->Type)) {
            Engine::Debug::Log(fmt::format("System {0} is already registered.", Engine::FullTypeName(systemClass->Type)));
            continue;
        }
        systemClass->AddTo(alive->GetGameObject());
    }
}

} // namespace Ferrokit::Core::ECS
