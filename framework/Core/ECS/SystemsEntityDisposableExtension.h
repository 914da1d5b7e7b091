#pragma once
#include "framework/Core/ECS/OnEntitySystem.h"
#include "framework/Core/Extensions/Exceptions.h"
#include "rx/IDisposable.h"

#include <concepts>
#include <memory>

namespace Ferrokit::Core::ECS {

class Entity;

class SystemsEntityDisposableExtension {
public:
    SystemsEntityDisposableExtension() = delete;

    // Ties `disposable` to the entity's stay in the system (OnEntitySystem::AddToEntityDisposable)
    // and returns it with its own type, for chaining.
    //
    // Throws Extensions::ArgumentNullException naming the first missing argument, checked in the
    // order "disposable", "system", "entity".
    template <std::derived_from<Rx::IDisposable> D>
    static std::shared_ptr<D> AddToEntityDisposable(std::shared_ptr<D> disposable, OnEntitySystem* system, Entity* entity) {
        if (!disposable) throw Extensions::ArgumentNullException("disposable");
        if (!system) throw Extensions::ArgumentNullException("system");
        if (!entity) throw Extensions::ArgumentNullException("entity");
        system->AddToEntityDisposable(entity, disposable);
        return disposable;
    }
};

} // namespace Ferrokit::Core::ECS
