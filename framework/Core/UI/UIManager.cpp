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

#include <algorithm>

namespace Ferrokit::Core::UI::Manager {
namespace {

// The window's own type, for messages.
std::string WindowTypeName(const UIWindow& window) { return Engine::FullTypeName(typeid(window)); }

constexpr int kUILayer = 5;

// Calls one of an entity's plain hooks as the entity's callback, as the engine calls its own: a
// lambda task the hook starts belongs to the entity and ends with it. The hooks that are coroutines
// (OnCreation, the show and hide animations) are member coroutines and belong to the entity anyway.
template <class F> void CallHookOf(UIEntity& entity, F hook) {
    Engine::Runtime::OwnerScope owner(&entity);
    hook();
}

template <class T> bool Contains(const std::vector<Engine::Ref<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [item](const Engine::Ref<T>& entry) { return entry.Get() == item; });
}

// Disposes a subscription when the waiting frame ends, also when the frame is destroyed because
// its owner was.
struct DisposeOnExit {
    Rx::DisposablePtr Subscription;
    ~DisposeOnExit() {
        if (Subscription) Subscription->Dispose();
    }
};

// Moves the fade image's canvas group from its alpha at the start towards `to`, linearly over
// `duration` seconds of game time. The step in which time runs past the end sets `to` exactly and
// ends the routine.
class FadeLerpRoutine final : public Engine::IRoutine {
public:
    FadeLerpRoutine(Engine::Ref<Engine::UI::CanvasGroup> group, float to, float duration)
        : _group(std::move(group)), _to(to), _duration(duration) {}

    bool MoveNext() override {
        Engine::UI::CanvasGroup* group = _group.Get();
        if (!group) return false;
        if (!_started) {
            _started = true;
            _from = group->Alpha();
            _startTime = Engine::Time::Now();
            return true;
        }
        const float t = static_cast<float>((Engine::Time::Now() - _startTime) / _duration);
        group->SetAlpha(_from + (_to - _from) * std::clamp(t, 0.0f, 1.0f));
        return t <= 1.0f;
    }

private:
    Engine::Ref<Engine::UI::CanvasGroup> _group;
    float _to;
    float _duration;
    float _from = 0.0f;
    double _startTime = 0.0;
    bool _started = false;
};

} // namespace

UIManager::UIManager() { _startFaded = true; }

// ---- Lifecycle ----

void UIManager::Awake() {
    Initialize();
    if (_selfDestructed) return;
    CreateEntities().Forget();
}

void UIManager::OnEnable() {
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
    _lifetimeDisposables.Add(_newEntity.Subscribe([this](const NewEntity& added) {
        if (added.Type != std::type_index(typeid(void)) && added.Entity) AddEntity(added).Forget();
    }));
    CreateHierarchy();
    _windowsStack.clear();
    // With a duration of 0 either completes at once: the first frame is already covered (or clear).
    if (_startFaded) Fade(0.0f).Forget();
    else FadeOut(0.0f).Forget();
}

// ---- Hierarchy ----

std::vector<std::pair<Engine::GameObject*, UIEntityKind>> UIManager::GetHierarchyStructure() {
    Engine::Transform* root = &GetTransform();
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
        _showHierarchy.emplace_back(kind, &object->GetTransform());
    }

    Engine::GameObject* fade = Engine::GameObject::Create("FadeImage", &GetTransform());
    fade->SetLayer(kUILayer);
    AddAsElementsParent(*fade);
    _fadeCG = fade->AddComponent<Engine::UI::CanvasGroup>();
    _fadeImage = fade->AddComponent<Engine::UI::Image>();
    _fadeImage->SetRaycastTarget(false);
    _fadeImage->SetColor(Engine::Color(_startFadeColor.r, _startFadeColor.g, _startFadeColor.b, 1.0f));
}

void UIManager::AddAsElementsParent(Engine::GameObject& object) {
    Engine::Transform& transform = object.GetTransform();
    transform.SetParent(&GetTransform(), false);
    transform.SetLocalPosition(Engine::Vector3(0.0f));
    transform.SetLocalScale(Engine::Vector3(1.0f));
    auto* rect = object.GetComponent<Engine::UI::RectTransform>();
    if (!rect) rect = object.AddComponent<Engine::UI::RectTransform>();
    rect->SetAnchors(Engine::Vector2(0.0f, 0.0f), Engine::Vector2(1.0f, 1.0f));
    rect->SetPivot(Engine::Vector2(0.5f, 0.5f));
    rect->SetOffsetMin(Engine::Vector2(0.0f, 0.0f));
    rect->SetOffsetMax(Engine::Vector2(0.0f, 0.0f));
}

// ---- Creation and registration ----

Async::Task<void> UIManager::CreateEntities() {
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
    const std::type_index entityType(typeid(*entity));
    for (const auto& [kind, container] : _showHierarchy) {
        if (!kind.Includes(*entity)) continue;
        if (container) instance->GetTransform().SetParent(container.Get(), true);
        break;
    }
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
    entity->GetGameObject().SetActive(false);
    co_await entity->OnCreation();
    if (!entity) co_return;
    // A second instance that passed the first check while the first one was still in OnCreation.
    if (IsRegistered(added.Type)) {
        LogError(duplicate);
        Engine::Object::Destroy(&entity->GetGameObject());
        co_return;
    }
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
    if (!result && timedOut)
        LogError(fmt::format("Awaiting for UI Entity ({0}) registration timed out!", Engine::FullTypeName(entityType)));
    co_return result;
}

// ---- Windows ----

Async::Task<void> UIManager::OpenWindow(std::type_index windowType, bool withPreviousWindowCloseAnimation) {
    return OpenWindowOfType(windowType, withPreviousWindowCloseAnimation);
}

Async::Task<void> UIManager::OpenWindow(UIWindow* window, bool withPreviousWindowCloseAnimation) {
    if (!window) {
        LogWarning("Couldn't open window. It is missing.");
        return Async::CompletedTask();
    }
    return ShowWindow(Engine::Ref<UIWindow>(window), withPreviousWindowCloseAnimation);
}

Async::Task<void> UIManager::CloseWindow(UIWindow* window, bool withAnimation) {
    if (!window) {
        LogWarning("Couldn't close window. It is missing.");
        return Async::CompletedTask();
    }
    return CloseTopWindow(Engine::Ref<UIWindow>(window), withAnimation);
}

Async::Task<void> UIManager::CloseCurrentWindow(bool withAnimation) {
    return CloseCurrentWindowRoutine(withAnimation);
}

Async::Task<void> UIManager::OpenWindowOfType(std::type_index windowType, bool withPreviousWindowCloseAnimation) {
    UIEntity* entity = ResolveUIEntity(windowType);
    if (!entity) entity = co_await WaitForEntity(windowType, DEFAULT_TIMEOUT);
    auto* window = dynamic_cast<UIWindow*>(entity);
    if (!window) co_return;
    co_await ShowWindow(Engine::Ref<UIWindow>(window), withPreviousWindowCloseAnimation);
}

Async::Task<void> UIManager::ShowWindow(Engine::Ref<UIWindow> window, bool withPreviousWindowCloseAnimation) {
    if (UIWindow* current = _currentWindow.Value().Get()) co_await HideWindow(current, withPreviousWindowCloseAnimation);
    if (!window) co_return;

    const std::vector<std::type_index> panelTypes = window->AccompanyingPanelTypes();
    std::vector<Engine::Ref<UIPanel>> unlisted;
    for (const Engine::Ref<UIPanel>& shown : _showedPanels) {
        UIPanel* panel = shown.Get();
        if (!panel || !dynamic_cast<UIWindowDependentPanel*>(panel)) continue;
        if (std::find(panelTypes.begin(), panelTypes.end(), std::type_index(typeid(*panel))) == panelTypes.end())
            unlisted.push_back(shown);
    }
    for (auto it = unlisted.rbegin(); it != unlisted.rend(); ++it) HidePanelRoutine(*it, false).Forget();

    window->GetGameObject().SetActive(true);
    _windowsStack.push_back(window);
    CallHookOf(*window, [&] { window->OnShowBegin(); });
    _currentWindow.SetValue(window);
    for (std::type_index panelType : panelTypes) DisplayPanelOfType(panelType).Forget();

    co_await window->ShowAnimation();
    if (!window) co_return;
    window->ShowAnimationDisposables().Clear();
    CallHookOf(*window, [&] { window->OnShowEnd(); });
}

Async::Task<void> UIManager::HideWindow(Engine::Ref<UIWindow> window, bool withAnimation) {
    if (!window) co_return;
    if (_windowsStack.empty() || _windowsStack.back() != window) {
        LogWarning(fmt::format("Couldn't hide {0} window. It is not opened.", WindowTypeName(*window)));
        co_return;
    }
    window->ShowtimeDisposables().Clear();
    window->ButtonsBindingsDisposables().Clear();
    CallHookOf(*window, [&] { window->OnHideBegin(); });
    if (withAnimation) {
        co_await window->HideAnimation();
        if (!window) co_return;
    }
    window->HideAnimationDisposables().Clear();
    CallHookOf(*window, [&] { window->OnHideEnd(); });
    window->GetGameObject().SetActive(false);
    _currentWindow.SetValue(nullptr);
}

Async::Task<void> UIManager::CloseTopWindow(Engine::Ref<UIWindow> window, bool withAnimation) {
    if (!window) co_return;
    if (_windowsStack.empty() || _windowsStack.back() != window) {
        LogWarning(fmt::format("Couldn't close {0} window. It is not opened.", WindowTypeName(*window)));
        co_return;
    }
    co_await HideWindow(window, withAnimation);
    if (!_windowsStack.empty()) _windowsStack.pop_back();
    if (_windowsStack.empty()) {
        HideAllWindowDependentPanels();
        co_return;
    }
    // The open pushes it back, so it stands on the stack once, as before.
    Engine::Ref<UIWindow> below = _windowsStack.back();
    _windowsStack.pop_back();
    if (below) ShowWindow(below, true).Forget();
}

Async::Task<void> UIManager::CloseCurrentWindowRoutine(bool withAnimation) {
    if (_windowsStack.empty()) {
        LogWarning("Nothing to close. There is no open window.");
        co_return;
    }
    co_await CloseTopWindow(_windowsStack.back(), withAnimation);
}

void UIManager::HideAllUI() {
    CloseCurrentWindowRoutine(false).Forget();
    HideAllPanels();
}

// ---- Panels ----

Async::Task<void> UIManager::DisplayPanel(std::type_index panelType) {
    return DisplayPanelOfType(panelType);
}

Async::Task<void> UIManager::DisplayPanel(UIPanel* panel) {
    if (!panel) {
        LogWarning("Couldn't display panel. It is missing.");
        return Async::CompletedTask();
    }
    return ShowPanel(Engine::Ref<UIPanel>(panel));
}

Async::Task<void> UIManager::HidePanel(UIPanel* panel, bool withAnimation) {
    // No panel is shown under a missing one: nothing to hide.
    if (!panel) return Async::CompletedTask();
    return HidePanelRoutine(Engine::Ref<UIPanel>(panel), withAnimation);
}

Async::Task<void> UIManager::DisplayPanelOfType(std::type_index panelType) {
    UIEntity* entity = ResolveUIEntity(panelType);
    if (!entity) entity = co_await WaitForEntity(panelType, DEFAULT_TIMEOUT);
    auto* panel = dynamic_cast<UIPanel*>(entity);
    if (!panel) co_return;
    co_await ShowPanel(Engine::Ref<UIPanel>(panel));
}

Async::Task<void> UIManager::ShowPanel(Engine::Ref<UIPanel> panel) {
    if (!panel || Contains(_showedPanels, panel.Get())) co_return;
    panel->GetGameObject().SetActive(true);
    _showedPanels.push_back(panel);
    CallHookOf(*panel, [&] { panel->OnShowBegin(); });
    co_await panel->ShowAnimation();
    if (!panel) co_return;
    panel->ShowAnimationDisposables().Clear();
    CallHookOf(*panel, [&] { panel->OnShowEnd(); });
}

Async::Task<void> UIManager::HidePanelRoutine(Engine::Ref<UIPanel> panel, bool withAnimation) {
    if (!panel) co_return;
    auto shown = std::find(_showedPanels.begin(), _showedPanels.end(), panel);
    if (shown == _showedPanels.end()) co_return;
    _showedPanels.erase(shown);
    panel->ShowtimeDisposables().Clear();
    panel->ButtonsBindingsDisposables().Clear();
    CallHookOf(*panel, [&] { panel->OnHideBegin(); });
    if (withAnimation) {
        co_await panel->HideAnimation();
        if (!panel) co_return;
    }
    panel->HideAnimationDisposables().Clear();
    CallHookOf(*panel, [&] { panel->OnHideEnd(); });
    panel->GetGameObject().SetActive(false);
}

void UIManager::HideAllPanels() {
    // A copy: each hide leaves the list before its first wait, and a hook may show another panel.
    const std::vector<Engine::Ref<UIPanel>> shown = _showedPanels;
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) HidePanelRoutine(*it, false).Forget();
}

void UIManager::HideAllWindowDependentPanels() {
    std::vector<Engine::Ref<UIPanel>> dependent;
    for (const Engine::Ref<UIPanel>& panel : _showedPanels)
        if (dynamic_cast<UIWindowDependentPanel*>(panel.Get())) dependent.push_back(panel);
    for (auto it = dependent.rbegin(); it != dependent.rend(); ++it) HidePanelRoutine(*it, false).Forget();
}

// ---- Fade ----

void UIManager::SetFadeColor(const Engine::Color& newColor) {
    if (_fadeImage) _fadeImage->SetColor(Engine::Color(newColor.r, newColor.g, newColor.b, 1.0f));
}

float UIManager::FadeAlpha() const {
    const Engine::UI::CanvasGroup* group = _fadeCG.Get();
    return group ? group->Alpha() : 0.0f;
}

Async::Task<void> UIManager::FadeTo(float targetAlpha, float duration) {
    return FadeRoutine(targetAlpha, duration);
}

Async::Task<void> UIManager::FadeRoutine(float targetAlpha, float duration) {
    // Stops the running fade where it is; its end handler does not run.
    _fadeDisposable.Clear();
    Engine::Ref<Engine::UI::Image> image = _fadeImage;
    if (!image || !_fadeCG) co_return;
    if (targetAlpha > 0.0f) image->SetRaycastTarget(true);
    if (duration <= 0.0f) {
        _fadeCG->SetAlpha(targetAlpha);
        if (targetAlpha <= 0.0f) image->SetRaycastTarget(false);
        co_return;
    }
    _fadeDisposable.Add(Rx::FromRoutine([this, targetAlpha, duration] { return FadeLerp(targetAlpha, duration); })
                            .Subscribe([image, targetAlpha](Rx::Unit) {
                                if (targetAlpha <= 0.0f && image) image->SetRaycastTarget(false);
                            }));
    // Independent of the routine: a fade that takes over does not move this completion.
    co_await Async::Delay(duration);
    co_await Async::Yield(Engine::LoopTiming::Update);
}

std::unique_ptr<Engine::IRoutine> UIManager::FadeLerp(float to, float duration) {
    return std::make_unique<FadeLerpRoutine>(_fadeCG, to, duration);
}

// ---- Log ----

void UIManager::Log(std::string_view message) const {
    if (_logEnabled) Engine::Debug::Log(fmt::format("[UIManager]: {0}", message));
}

void UIManager::LogWarning(std::string_view message) const {
    Engine::Debug::LogWarning(fmt::format("[UIManager]: {0}", message));
}

void UIManager::LogError(std::string_view message) const { Engine::Debug::LogError(fmt::format("[UIManager]: {0}", message)); }

} // namespace Ferrokit::Core::UI::Manager
