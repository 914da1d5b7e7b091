#pragma once
#include "engine/Ref.h"
#include "framework/Utilities/MBWithLog.h"
#include "rx/CompositeDisposable.h"

namespace Ferrokit::Core::ECS {

class Entity;
template <class T = void> class EntityComponent;

// The common base of every entity component, spelt EntityComponent<>. Concrete components derive
// from EntityComponent<T> (T being the component class itself); nothing else can derive from this.
//
// The engine hooks are final: a component that declared its own would break the bookkeeping of
// its entity. It works through OnComponentCreation, OnComponentEnable and OnComponentDisable.
// Inside a component class the name Entity means the member below; write ECS::Entity for the type.
template <> class EntityComponent<void> : public Utilities::MBWithLog {
public:
    // Owned by the component while it is enabled: cleared when it is disabled.
    Rx::CompositeDisposable LifetimeDisposables;

    // The entity of the component's scene object; null until the component has started.
    ECS::Entity* Entity() const { return _parentEntity.Get(); }
    // Switch the component on (off) unless it already is.
    void Enable();
    void Disable();

protected:
    virtual void OnComponentCreation() {}
    virtual void OnComponentEnable() {}
    virtual void OnComponentDisable() {}

    void Awake() final;
    void OnEnable() final;
    void Start() final;
    void OnDisable() final;
    void OnDestroy() final;
    // A component has no per-frame work: the base versions take it out of the engine's loops.
    void Update() final { Behaviour::Update(); }
    void FixedUpdate() final { Behaviour::FixedUpdate(); }
    void LateUpdate() final { Behaviour::LateUpdate(); }

private:
    template <class T> friend class EntityComponent;
    EntityComponent() = default;

    Engine::Ref<ECS::Entity> _parentEntity;
};

} // namespace Ferrokit::Core::ECS
