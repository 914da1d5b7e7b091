/*
 * Builds the screen's object hierarchy, fills it with the configured entities and answers lookups
 * by exact runtime type. Awake runs Initialize, which subscribes AddEntity to _newEntity and
 * creates the containers, and then starts CreateEntities. Each new instance is moved to the
 * container of its kind and published through _newEntity; AddEntity awaits its OnCreation, enters
 * it in _registeredEntities and executes _newRegisteredEntity, which completes matching waits in
 * WaitForEntity. Without a configuration _selfDestructed is set, and the manager neither creates
 * entities nor registers itself.
 */
#include "framework/Core/UI/UIManager.h"

#include "async/Awaitables.h"
#include "async/TaskCompletionSource.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PlayerLoop.h"
#include "engine/Time.h"
#include "engine/TypeName.h"
#include "engine/ui/RectTransform.h"
#include "framework/Core/ManagersCore/ManagersContainer.h"
#include "framework/Core/UI/UIPopUpPanel.h"
#include "framework/Core/UI/UISelfDependentPanel.h"
#include "framework/Core/UI/UIWindowDependentPanel.h"
#include "rx/FrameSources.h"

#include <fmt/format.h>

namespace Ferrokit::Core::UI::Manager {
namespace {

// Set on the containers and the fade image; CreateEntity sets no layer on the instances.
constexpr int kUILayer = 5;

// Disposes a subscription when the waiting frame ends, also when the frame is destroyed because
// its owner was.
struct DisposeOnExit {
    Rx::DisposablePtr Subscription;
    ~DisposeOnExit() {
        if (Subscription) Subscription->Dispose();
    }
};

} // namespace

UIManager::UIManager() { _startFaded = true; }

// ---- Lifecycle ----

void UIManager::Awake() {
    Initialize();
    // CreateEntities dereferences _uiConfig, which is null in this case.
    if (_selfDestructed) return;
    CreateEntities().Forget();
}

void UIManager::OnEnable() {
    // Keeps a manager that gave up in Awake, and so has no containers, from being handed out by
    // the registry.
    if (_selfDestructed) return;
    if (ManagersCore::ManagersContainer* container = ManagersCore::ManagersContainer::Available())
        container->RegisterManager<UIManager>(this);
}

void UIManager::OnDisable() {
    if (!_selfDestructed)
        if (ManagersCore::ManagersContainer* container = ManagersCore::ManagersContainer::Available())
            container->UnregisterManager<UIManager>(this);
    _lifetimeDisposables.Clear();
}

void UIManager::Initialize() {
    if (!_uiConfig) {
        LogError("UIConfig should be stated!");
        LogError("Self destructed.");
        _selfDestructed = true;
        Engine::Object::Destroy(this);
        return;
    }
    _mainCanvas = GetComponent<Engine::UI::Canvas>();
    _mainCanvasScaler = GetComponent<Engine::UI::CanvasScaler>();
    // Subscribed before CreateEntities publishes anything. A new subscriber gets the property's
    // current value at once; that is the default NewEntity with type void, which the test drops.
    _lifetimeDisposables.Add(_newEntity.Subscribe([this](const NewEntity& added) {
        if (added.Type != std::type_index(typeid(void)) && added.Entity) AddEntity(added).Forget();
    }));
    // Comes before the fade below and before CreateEntities, which rely on the canvas group and
    // the parents made here.
    CreateHierarchy();
    _windowsStack.clear();
    // With a duration of 0 either completes at once: the first frame is already covered (or clear).
    if (_startFaded) Fade(0.0f).Forget();
    else FadeOut(0.0f).Forget();
}

// ---- Hierarchy ----

std::vector<std::pair<Engine::GameObject*, UIEntityKind>> UIManager::GetHierarchyStructure() {
    Engine::Transform* root = &GetTransform();
    // A braced list is evaluated from left to right, so the objects become children of the root in
    // the order written, which is their drawing order.
    return {{Engine::GameObject::Create("Windows", root), UIEntityKind::Of<UIWindow>()},
            {Engine::GameObject::Create("WindowDependentPanels", root), UIEntityKind::Of<UIWindowDependentPanel>()},
            {Engine::GameObject::Create("SelfDependentPanels", root), UIEntityKind::Of<UISelfDependentPanel>()},
            {Engine::GameObject::Create("PopUpPanels", root), UIEntityKind::Of<UIPopUpPanel>()}};
}

void UIManager::CreateHierarchy() {
    Engine::GameObject* defaultParent = Engine::GameObject::Create("DefaultParent", &GetTransform());
    defaultParent->SetLayer(kUILayer);
    AddAsElementsParent(*defaultParent);
    _defaultEntitiesParent = &defaultParent->GetTransform();

    for (auto& [object, kind] : GetHierarchyStructure()) {
        if (!object) continue;
        object->SetLayer(kUILayer);
        AddAsElementsParent(*object);
        // The order of this list also decides the match in CreateEntity: a kind placed before a
        // more derived one takes the derived entities too.
        _showHierarchy.emplace_back(kind, &object->GetTransform());
    }

    // Created after the containers so that it is drawn over them.
    Engine::GameObject* fade = Engine::GameObject::Create("FadeImage", &GetTransform());
    fade->SetLayer(kUILayer);
    AddAsElementsParent(*fade);
    _fadeCG = fade->AddComponent<Engine::UI::CanvasGroup>();
    _fadeImage = fade->AddComponent<Engine::UI::Image>();
    _fadeImage->SetRaycastTarget(false);
    // The image itself stays opaque and the canvas group alone sets the strength: a group alpha of
    // 0.5 gives 1 * 0.5, a half-covered screen.
    _fadeImage->SetColor(Engine::Color(_startFadeColor.r, _startFadeColor.g, _startFadeColor.b, 1.0f));
}

void UIManager::AddAsElementsParent(Engine::GameObject& object) {
    Engine::Transform& transform = object.GetTransform();
    transform.SetParent(&GetTransform(), false);
    transform.SetLocalPosition(Engine::Vector3(0.0f));
    transform.SetLocalScale(Engine::Vector3(1.0f));
    // An object supplied by an overriding GetHierarchyStructure may already have its own
    // RectTransform, which is then reused.
    auto* rect = object.GetComponent<Engine::UI::RectTransform>();
    if (!rect) rect = object.AddComponent<Engine::UI::RectTransform>();
    // Anchors at opposite corners with zero offsets stretch the rect over its parent: under a root
    // of 1920 x 1080 it measures 1920 x 1080, and it follows a resize.
    rect->SetAnchors(Engine::Vector2(0.0f, 0.0f), Engine::Vector2(1.0f, 1.0f));
    rect->SetPivot(Engine::Vector2(0.5f, 0.5f));
    rect->SetOffsetMin(Engine::Vector2(0.0f, 0.0f));
    rect->SetOffsetMax(Engine::Vector2(0.0f, 0.0f));
}

// ---- Creation and registration ----

Async::Task<void> UIManager::CreateEntities() {
    // Copies, so the loops that run across frames do not depend on the configuration's list. For
    // entries A (start-up), B, C (start-up), D, this creates A and C at once, B after one yield
    // and D after the next. Without start-up entries B is created at once.
    std::vector<UIEntityData> startUp, later;
    for (const UIEntityData& entry : _uiConfig->UIEntities)
        if (entry.Prefab) (entry.LoadAtStartUp ? startUp : later).push_back(entry);

    for (const UIEntityData& entry : startUp) CreateEntity(entry);
    if (!startUp.empty()) co_await Async::Yield(Engine::LoopTiming::Update);
    for (const UIEntityData& entry : later) {
        CreateEntity(entry);
        co_await Async::Yield(Engine::LoopTiming::Update);
    }
}

void UIManager::CreateEntity(const UIEntityData& data) {
    const std::string& name = data.Prefab->Name();
    Engine::GameObject* instance =
        Engine::Object::Instantiate(*data.Prefab, Engine::Vector3(0.0f), Engine::Math::Identity(), _defaultEntitiesParent.Get());
    if (!instance) {
        LogError(fmt::format("Couldn't create ui entity from {0} -> The template built nothing.", name));
        return;
    }
    Log(fmt::format("{0} => instantiated at {1} -> frame = {2}", name, static_cast<float>(Engine::Time::RealtimeSinceStartup()),
                    Engine::Time::FrameCount()));

    UIEntity* entity = instance->GetComponent<UIEntity>();
    if (!entity) {
        // Caught at edit time by the configuration's validation; at run time the others still load.
        LogError(fmt::format("Couldn't create ui entity from {0} -> Its root carries no UIEntity.", name));
        Engine::Object::Destroy(instance);
        return;
    }
    // Dereferencing makes typeid yield the concrete class, not UIEntity. It becomes the
    // registration key, so two templates whose roots have the same class collide in AddEntity.
    const std::type_index entityType(typeid(*entity));
    for (const auto& [kind, container] : _showHierarchy) {
        if (!kind.Includes(*entity)) continue;
        if (container) instance->GetTransform().SetParent(container.Get(), true);
        // The first matching kind ends the search even if its container is gone; the entity then
        // stays under DefaultParent.
        break;
    }
    // The value pairs type and instance, so a second instance of the same class differs from the
    // first and still reaches AddEntity, which rejects it.
    _newEntity.SetValue(NewEntity{entityType, entity});
}

Async::Task<void> UIManager::AddEntity(NewEntity added) {
    Engine::Ref<UIEntity> entity = added.Entity;
    const std::string duplicate = fmt::format(
        "Couldn't register ui entity {0} -> Another instance of this entity is already registered.", Engine::FullTypeName(added.Type));
    if (IsRegistered(added.Type)) {
        LogError(duplicate);
        Engine::Object::Destroy(&entity->GetGameObject());
        co_return;
    }
    // Deactivated before the wait, so the entity is not seen while it prepares, however long
    // OnCreation takes.
    entity->GetGameObject().SetActive(false);
    co_await entity->OnCreation();
    // Destroyed during OnCreation: nothing is registered, and those waiting for this type go on
    // until their time-out.
    if (!entity) co_return;
    // A second instance that passed the first check while the first one was still in OnCreation.
    if (IsRegistered(added.Type)) {
        LogError(duplicate);
        // The instance that finishes OnCreation first is kept, even if it was created second.
        Engine::Object::Destroy(&entity->GetGameObject());
        co_return;
    }
    // Also overwrites the entry of a destroyed entity: its Ref yields null, so IsRegistered treats
    // the type as free.
    _registeredEntities[added.Type] = entity;
    _newRegisteredEntity.Execute(entity); // wakes the waiters, with the entry already in the map
    Log(fmt::format("{0} => registered at {1} -> frame = {2}", entity->GetGameObject().Name(),
                    static_cast<float>(Engine::Time::RealtimeSinceStartup()), Engine::Time::FrameCount()));
}

// ---- Resolution ----

UIEntity* UIManager::ResolveUIEntity(std::type_index entityType) const {
    auto found = _registeredEntities.find(entityType);
    return found != _registeredEntities.end() ? found->second.Get() : nullptr;
}

Async::Task<UIEntity*> UIManager::ResolveUIEntityAsync(std::type_index entityType, float timeOut) {
    return WaitForEntity(entityType, timeOut);
}

Async::Task<UIEntity*> UIManager::WaitForEntity(std::type_index entityType, float timeOut) {
    if (UIEntity* registered = ResolveUIEntity(entityType)) co_return registered;

    Async::TaskCompletionSource<UIEntity*> arrival;
    bool timedOut = false;
    // The lambda refers to the local `timedOut`. The timer is declared after it and therefore
    // disposed before it goes away, also when the frame is destroyed early.
    DisposeOnExit timer{Rx::TimerRealtime(timeOut).Subscribe([arrival, &timedOut](auto) {
        timedOut = true;
        arrival.TrySetResult(nullptr);
    })};
    // A command replays nothing: an entity registered before this point was found above.
    DisposeOnExit wait{_newRegisteredEntity.Subscribe([arrival, entityType](const Engine::Ref<UIEntity>& candidate) {
        UIEntity* entity = candidate.Get();
        if (entity && std::type_index(typeid(*entity)) == entityType) arrival.TrySetResult(entity);
    })};
    UIEntity* result = co_await arrival.Task();
    // The timer raises the flag before it offers null. If it fires after an arrival, the result
    // stays the entity and nothing is logged.
    if (!result && timedOut)
        LogError(fmt::format("Awaiting for UI Entity ({0}) registration timed out!", Engine::FullTypeName(entityType)));
    co_return result;
}

// ---- Log ----

void UIManager::Log(std::string_view message) const {
    // The switch silences only these messages; warnings and errors are written regardless. Callers
    // have formatted their text by now, so switching off does not save that work.
    if (_logEnabled) Engine::Debug::Log(fmt::format("[UIManager]: {0}", message));
}

void UIManager::LogWarning(std::string_view message) const {
    Engine::Debug::LogWarning(fmt::format("[UIManager]: {0}", message));
}

void UIManager::LogError(std::string_view message) const { Engine::Debug::LogError(fmt::format("[UIManager]: {0}", message)); }

} // namespace Ferrokit::Core::UI::Manager
