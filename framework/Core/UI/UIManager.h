#pragma once
#include "async/Task.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "engine/SerializedField.h"
#include "engine/Transform.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "framework/Core/ManagersCore/ManagerBase.h"
#include "framework/Core/UI/UIEntityKind.h"
#include "framework/Core/UI/UIConfig.h"
#include "framework/Core/UI/UIEntity.h"
#include "framework/Core/UI/UIPanel.h"
#include "framework/Core/UI/UIWindow.h"
#include "rx/CompositeDisposable.h"
#include "rx/ReactiveCommand.h"
#include "rx/ReactiveProperty.h"

#include <memory>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Ferrokit::Core::UI::Manager {

// The one behaviour that owns the screen, on the UI root object (which also carries the main Canvas
// and CanvasScaler). On creation it builds its containers, instantiates the entities of its
// configuration, sorts each into the container of its kind and registers it under its exact
// runtime type once the entity's OnCreation has completed. It registers itself with the manager
// registry on enable, without waiting for its entities (it is not in the registry's catalogue).
//
// Hierarchy under the root, in drawing order: DefaultParent, Windows, WindowDependentPanels,
// SelfDependentPanels, PopUpPanels, FadeImage (over everything).
//
// Screen state: a window stack (its top is the current window while one is shown), the shown
// panels in the order they were shown, and the full-screen fade, whose strength is its canvas
// group's alpha and which catches every touch while it covers the screen.
//
// Every operation that returns a task is bound to the manager: it ends (its awaiters see a
// cancellation) if the manager is destroyed meanwhile. Operations that are "started" by another
// run on by themselves; their failures are logged as unhandled. Nothing serialises operations: two
// that overlap interleave at their waits.
class UIManager : public ManagersCore::Manager<> {
public:
    static constexpr float DEFAULT_TIMEOUT = 30.0f;

    // Executed once for every click on a button of any entity.
    Rx::ReactiveCommand<> UiButtonClicked;

    UIManager();

    // ---- Registered entities (keyed by exact runtime type: a base class never matches) ----

    template <class T> T* ResolveUIEntity() const {
        static_assert(std::is_base_of_v<UIEntity, T>);
        return dynamic_cast<T*>(ResolveUIEntity(std::type_index(typeid(T))));
    }
    UIEntity* ResolveUIEntity(std::type_index entityType) const;
    // Waits until an entity of exactly that type is registered, at most `timeOut` seconds of real
    // time; yields null (and logs the time-out) if none arrives.
    template <class T> Async::Task<T*> ResolveUIEntityAsync(float timeOut = DEFAULT_TIMEOUT) {
        static_assert(std::is_base_of_v<UIEntity, T>);
        return CastResult<T>(ResolveUIEntityAsync(std::type_index(typeid(T)), timeOut));
    }
    Async::Task<UIEntity*> ResolveUIEntityAsync(std::type_index entityType, float timeOut = DEFAULT_TIMEOUT);

    // ---- Windows ----

    // Opens the registered window of type T, waiting (30 s at most) for its registration.
    template <class T> Async::Task<void> OpenWindow(bool withPreviousWindowCloseAnimation = true) {
        static_assert(std::is_base_of_v<UIWindow, T>);
        return OpenWindow(std::type_index(typeid(T)), withPreviousWindowCloseAnimation);
    }
    // Hides the current window (animated or not) and then shows `window`, which is pushed on the
    // stack (again, if it stands there already). Window-dependent panels the window does not list
    // are hidden without animation; its accompanying panels are displayed.
    Async::Task<void> OpenWindow(UIWindow* window, bool withPreviousWindowCloseAnimation = true);
    // The window registered under exactly `windowType`, for callers that know it only by its identity.
    Async::Task<void> OpenWindow(std::type_index windowType, bool withPreviousWindowCloseAnimation);
    // Hides the top window and removes it from the stack; the window below it is opened again. With
    // no window left, every window-dependent panel is hidden.
    Async::Task<void> CloseWindow(UIWindow* window, bool withAnimation = true);
    Async::Task<void> CloseCurrentWindow(bool withAnimation = true);

    // ---- Panels ----

    // Shows the registered panel of type T, waiting (30 s at most) for its registration.
    template <class T> Async::Task<void> DisplayPanel() {
        static_assert(std::is_base_of_v<UIPanel, T>);
        return DisplayPanel(std::type_index(typeid(T)));
    }
    // Shows `panel`; a panel that is shown already stays so and runs no hook.
    Async::Task<void> DisplayPanel(UIPanel* panel);
    // Hides `panel`; a panel that is not shown runs no hook.
    Async::Task<void> HidePanel(UIPanel* panel, bool withAnimation = true);
    // Starts an unanimated hide of every shown panel, the last shown first.
    void HideAllPanels();
    // Starts an unanimated close of the current window, then hides every panel.
    void HideAllUI();

    // ---- The fade over the whole screen ----

    // The fade image takes red, green and blue of `newColor`; its own alpha stays 1.
    void SetFadeColor(const Engine::Color& newColor);
    Async::Task<void> Fade(float duration) { return FadeTo(1.0f, duration); }
    Async::Task<void> FadeOut(float duration) { return FadeTo(0.0f, duration); }
    // Fades to `targetAlpha` (0..1) over `duration` seconds of game time, taking over from any fade
    // that runs. Touches are caught from the start of a fade towards a positive alpha until a fade
    // to 0 has ended. The task completes `duration` seconds and one update phase after the call
    // (at once for a duration of 0), also when a later fade stopped this one meanwhile.
    Async::Task<void> FadeTo(float targetAlpha, float duration);
    // How much the fade covers the screen now: 0 (not at all) to 1.
    float FadeAlpha() const;

    // ---- State ----

    // Shown panels, in the order they were shown.
    const std::vector<Engine::Ref<UIPanel>>& ShowedPanels() const { return _showedPanels; }
    // The current window (null while none is shown). Read-only: subscribe through AsObservable();
    // a new subscriber gets the current window at once.
    const Rx::ReactiveProperty<Engine::Ref<UIWindow>>& CurrentWindow() const { return _currentWindow; }
    // Opened windows, bottom first; the last is the top.
    const std::vector<Engine::Ref<UIWindow>>& WindowsStack() const { return _windowsStack; }
    Engine::UI::Canvas* MainCanvas() const { return _mainCanvas.Get(); }
    Engine::UI::CanvasScaler* MainCanvasScaler() const { return _mainCanvasScaler.Get(); }

    static constexpr auto SerializedFields() {
        using Engine::MakeField;
        return std::tuple{MakeField("_uiConfig", &UIManager::_uiConfig), MakeField("_startFaded", &UIManager::_startFaded),
                          MakeField("_startFadeColor", &UIManager::_startFadeColor),
                          MakeField("_logEnabled", &UIManager::_logEnabled)};
    }

protected:
    // The kind containers, in drawing order, each a new scene object with the kind it holds. An
    // entity goes to the first container whose kind includes it, else stays under DefaultParent.
    // A subclass may add, remove or reorder containers.
    virtual std::vector<std::pair<Engine::GameObject*, UIEntityKind>> GetHierarchyStructure();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Hand-over from creation to registration.
    struct NewEntity {
        std::type_index Type = std::type_index(typeid(void));
        Engine::Ref<UIEntity> Entity;
        friend bool operator==(const NewEntity& a, const NewEntity& b) { return a.Type == b.Type && a.Entity == b.Entity; }
    };

    template <class T> static Async::Task<T*> CastResult(Async::Task<UIEntity*> wait) {
        UIEntity* entity = co_await wait;
        co_return dynamic_cast<T*>(entity);
    }

    void Initialize();
    void CreateHierarchy();
    void AddAsElementsParent(Engine::GameObject& object);
    Async::Task<void> CreateEntities();
    void CreateEntity(const UIEntityData& data);
    Async::Task<void> AddEntity(NewEntity added);

    // Entry points of the generic operations: member coroutines, so they belong to the manager.
    Async::Task<void> DisplayPanel(std::type_index panelType);

    // The operations themselves, run inside a task already bound to the manager.
    Async::Task<void> OpenWindowOfType(std::type_index windowType, bool withPreviousWindowCloseAnimation);
    Async::Task<void> ShowWindow(Engine::Ref<UIWindow> window, bool withPreviousWindowCloseAnimation);
    Async::Task<void> HideWindow(Engine::Ref<UIWindow> window, bool withAnimation);
    Async::Task<void> CloseTopWindow(Engine::Ref<UIWindow> window, bool withAnimation);
    Async::Task<void> CloseCurrentWindowRoutine(bool withAnimation);
    Async::Task<void> DisplayPanelOfType(std::type_index panelType);
    Async::Task<void> ShowPanel(Engine::Ref<UIPanel> panel);
    Async::Task<void> HidePanelRoutine(Engine::Ref<UIPanel> panel, bool withAnimation);
    void HideAllWindowDependentPanels();
    Async::Task<void> FadeRoutine(float targetAlpha, float duration);
    std::unique_ptr<Engine::IRoutine> FadeLerp(float to, float duration);
    Async::Task<UIEntity*> WaitForEntity(std::type_index entityType, float timeOut);
    bool IsRegistered(std::type_index entityType) const { return ResolveUIEntity(entityType) != nullptr; }

    void Log(std::string_view message) const;
    void LogWarning(std::string_view message) const;
    void LogError(std::string_view message) const;

    // Set in the editor.
    std::shared_ptr<UIConfig> _uiConfig;
    bool _startFaded = true;
    Engine::Color _startFadeColor{0.0f, 0.0f, 0.0f, 0.0f}; // its alpha is not used
    bool _logEnabled = false;

    std::unordered_map<std::type_index, Engine::Ref<UIEntity>> _registeredEntities;
    // Announces every registration to every waiter, also one made while another is being announced
    // (a property would hand the waiters not reached yet only the later entity).
    Rx::ReactiveCommand<Engine::Ref<UIEntity>> _newRegisteredEntity;
    Rx::ReactiveProperty<NewEntity> _newEntity;
    std::vector<std::pair<UIEntityKind, Engine::Ref<Engine::Transform>>> _showHierarchy;
    Engine::Ref<Engine::Transform> _defaultEntitiesParent;
    std::vector<Engine::Ref<UIPanel>> _showedPanels;
    std::vector<Engine::Ref<UIWindow>> _windowsStack;
    Rx::ReactiveProperty<Engine::Ref<UIWindow>> _currentWindow;
    Engine::Ref<Engine::UI::Canvas> _mainCanvas;
    Engine::Ref<Engine::UI::CanvasScaler> _mainCanvasScaler;
    Engine::Ref<Engine::UI::CanvasGroup> _fadeCG;
    Engine::Ref<Engine::UI::Image> _fadeImage;
    Rx::CompositeDisposable _fadeDisposable;
    Rx::CompositeDisposable _lifetimeDisposables;
    bool _selfDestructed = false;
};

} // namespace Ferrokit::Core::UI::Manager
