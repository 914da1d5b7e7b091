#pragma once
#include "EcsTestTypes.h"

#include "async/Async.h"
#include "framework/Core/ECS/BaseSystem.h"
#include "framework/Core/ECS/OnComponentSystem.h"
#include "framework/Core/ECS/OnEntitiesWithComponents.h"
#include "framework/Core/ECS/OnEntitiesWithoutComponents.h"
#include "framework/Core/ECS/OnEntitySystem.h"
#include "framework/Core/ECS/RegisterAutomatically.h"
#include "framework/Core/ECS/RequireAnotherSystems.h"
#include "framework/Core/ECS/SystemExecutionOrder.h"
#include "framework/Core/ECS/SystemTags.h"

#include <functional>
#include <string>
#include <vector>

namespace EcsTests {

using namespace Ferrokit::Core::ECS;

// A system on an object of its own, as a scene holds it.
template <class T>
T* AddSystem(const char* name = "Systems") {
    return Engine::GameObject::Create(name)->AddComponent<T>();
}

// Acts on entities with A and B enabled and C not; gives each one a bag entry that counts.
class CSWithAB : public OnEntitySystem, public OnEntitiesWithComponents<CA, CB>, public OnEntitiesWithoutComponents<CC> {
public:
    std::vector<Entity*> Registered, Unregistered;
    int BagDisposals = 0;
    // Runs inside OnEntityRegistered, after the bookkeeping above.
    std::function<void(Entity&)> OnRegistered;
    // Reads every affected entity each frame, so that a stale one is a use after free.
    int EntitiesSeen = 0;

protected:
    void OnEntityRegistered(Entity& entity) override {
        Registered.push_back(&entity);
        AddToEntityDisposable(&entity, CountingDisposable(BagDisposals));
        if (OnRegistered) OnRegistered(entity);
    }
    void OnEntityUnregistered(Entity& entity) override { Unregistered.push_back(&entity); }
    void OnSystemUpdate() override {
        for (Entity* entity : AffectedEntities()) EntitiesSeen += static_cast<int>(entity->EnabledComponents().size());
    }
};

class CSOnA : public OnComponentSystem<CA> {
public:
    std::vector<CA*> Registered, Unregistered;
    std::vector<std::string> Visits;

protected:
    void OnComponentRegistered(CA& component) override { Registered.push_back(&component); }
    void OnComponentUnregistered(CA& component) override { Unregistered.push_back(&component); }
    void OnSystemUpdate() override {
        for (CA* component : AffectedComponents()) Visits.push_back(component->GetGameObject().Name());
    }
};

// Takes `EnableSeconds` of game time to enable; counts the per-frame calls it receives.
class CSSlow : public BaseSystem {
public:
    double EnableSeconds = 1.0;
    int Updates = 0, FixedUpdates = 0, LateUpdates = 0;

protected:
    Async::Task<void> OnSystemEnable() override { co_await Async::Delay(EnableSeconds); }
    void OnSystemUpdate() override { ++Updates; }
    void OnSystemFixedUpdate() override { ++FixedUpdates; }
    void OnSystemLateUpdate() override { ++LateUpdates; }
};

class CSTaggedUiHud : public BaseSystem, public SystemTags<"ui", "hud", "ui"> {};
class CSTaggedUi : public BaseSystem, public SystemTags<"ui"> {};

// Markers of a base class reach the classes derived from it.
class CSMarkedBase : public OnEntitySystem, public SystemTags<"world">, public OnEntitiesWithComponents<CB>,
                     public SystemExecutionOrder<80> {};
class CSMarkedDerived : public CSMarkedBase, public OnEntitiesWithoutComponents<CA> {};

class CSNeedsOthers : public BaseSystem, public RequireAnotherSystems<CSWithAB, CSOnA, CSWithAB> {};

// A system class whose source file forgot the registration.
class CSUnregistered : public BaseSystem {};

} // namespace EcsTests
