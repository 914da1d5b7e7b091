/*
 * Supplies what the entity tests share: bare component classes, a builder for objects that carry
 * them, a recorder of container events and a disposable that counts. A test builds its objects,
 * constructs the recorder at the point where listening should begin, steps frames and compares the
 * recorded lines with the expected ones.
 */
#pragma once
#include "engine/Engine.h"
#include "framework/Core/ECS/EntitiesContainer.h"
#include "framework/Core/ECS/Entity.h"
#include "framework/Core/ECS/EntityComponent.h"
#include "rx/Disposable.h"

#include <memory>
#include <string>
#include <vector>

namespace EcsTests {

using Ferrokit::Core::ECS::EntitiesContainer;
using Ferrokit::Core::ECS::Entity;
using Ferrokit::Core::ECS::EntityComponent;

class CA : public EntityComponent<CA> {};
class CB : public EntityComponent<CB> {};
class CC : public EntityComponent<CC> {};

// An object carrying the given components, all enabled, and (if asked) an entity added after them.
template <class... Components> Engine::GameObject* MakeObject(const std::string& name, bool withEntity) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    (object->AddComponent<Components>(), ...);
    if (withEntity) object->AddComponent<Entity>();
    return object;
}

// The announcements of the entities container, in the order they were made.
class Announcements {
public:
    struct Line {
        std::string Kind;
        Entity* Subject;
        friend bool operator==(const Line&, const Line&) = default;
    };

    // Only what is announced from here on reaches Lines, so the place of construction decides what
    // a test counts.
    explicit Announcements(EntitiesContainer& container) {
        _subscriptions.push_back(container.EntityRegistered.Subscribe([this](Entity* e) { Lines.push_back({"registered", e}); }));
        _subscriptions.push_back(container.EntityRegistrationUpdated.Subscribe([this](Entity* e) { Lines.push_back({"updated", e}); }));
        _subscriptions.push_back(container.EntityUnregistered.Subscribe([this](Entity* e) { Lines.push_back({"unregistered", e}); }));
    }
    // The handlers write through `this`, so they are detached before Lines is destroyed. A copy's
    // subscriptions would still fill the original, hence no copying.
    ~Announcements() {
        for (auto& subscription : _subscriptions) subscription->Dispose();
    }
    Announcements(const Announcements&) = delete;
    Announcements& operator=(const Announcements&) = delete;

    std::vector<Line> Lines;

private:
    std::vector<Rx::DisposablePtr> _subscriptions;
};

// A subscription that counts its disposals.
inline Rx::DisposablePtr CountingDisposable(int& disposals) {
    // Holds a reference, so the counter must outlive the disposable.
    return Rx::Disposable::Create([&disposals] { ++disposals; });
}

} // namespace EcsTests
