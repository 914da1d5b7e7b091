#pragma once
#include "engine/AsyncOperation.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/PlayerLoop.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/RuntimeServices.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Behaviour;
class Component;
class GameObject;
class IRoutine;
class PrefsStore;
class Scene;
class Transform;

struct RuntimeOptions {
    // Real-time source; null means a FixedStepClock of 1/60 s (headless runs and tests).
    std::unique_ptr<IClock> Clock;
    bool Headless = true;
    // The preferences file; empty keeps the preferences in memory only.
    std::string PrefsPath;
};

// The engine: owns the scenes, runs the frame loop and every callback, defers destruction.
// One runtime exists at a time; the static facades (Time, SceneManager, PlayerLoop...) reach it
// through Current().
//
// One frame:
//  1. input pollers (window events, pointer dispatch);
//  2. pending Start calls, then zero or more physics steps of exactly 0.02 s each (at most 1/3 s of
//     them): FixedUpdate, fixed-step observers, then the physics world step and its trigger callbacks;
//  3. pending Start calls, Update, Update observers (timers, task continuations), timed routines;
//  4. LateUpdate and its observers; 5. rendering;
//  6. end-of-frame observers, deferred destruction, scene loads, the preferences flush policy.
class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool HasCurrent();

    void RunFrame();
    // Runs frames until the app quits or `maxFrames` frames have run (negative: no limit).
    // Returns the number of frames run.
    int Run(int maxFrames = -1);
    // The quit sequence: OnApplicationQuit, preferences flushed, every scene unloaded. Idempotent;
    // the destructor runs it too.
    void Shutdown();
    bool QuitRequested() const { return _quitRequested; }
    void RequestQuit() { _quitRequested = true; }
    // SIGINT, SIGTERM and SIGHUP ask the running app to quit (it then flushes and unloads as usual).
    static void InstallSignalHandlers();

    // The app is out of sight (a phone sent it to the background). Entering flushes the
    // preferences at once and calls OnApplicationPause(true) on every live behaviour; until
    // LeaveBackground, a frame only runs the input poller (which brings the news of coming back):
    // no game time passes, nothing updates or draws, and the frame count stands still. Leaving
    // calls OnApplicationPause(false); the first frame back measures its delta time from the last
    // frame spent in the background, capped as every frame is. Both are idempotent.
    void EnterBackground();
    void LeaveBackground();
    bool InBackground() const { return _inBackground; }
    // The system is short of memory: subsystems drop what they can rebuild when it is next needed.
    CallbackList& LowMemoryCallbacks() { return _lowMemory; }
    void ReportLowMemory();

    IClock& Clock() { return *_clock; }
    PrefsStore& Prefs() { return *_prefs; }
    bool IsHeadless() const { return _headless; }

    // Work a subsystem does at the input stage of every frame of every runtime, after the window's
    // events are polled (key state, pointer dispatch). Registered once per process by the
    // subsystem's own source file, so the runtime never names its subsystems.
    using InputStage = void (*)();
    static bool AddInputStage(InputStage stage);

    // Hooks for the platform's subsystems (window, physics, renderer). One each; null clears.
    void SetInputPoller(std::function<void()> poll) { _inputPoller = std::move(poll); }
    void SetPhysicsStepper(std::function<void(float)> step) { _physicsStepper = std::move(step); }
    void SetRenderer(std::function<void()> render) { _renderer = std::move(render); }

    const std::shared_ptr<CallbackList>& LoopList(LoopTiming timing) { return _loopLists[static_cast<int>(timing)]; }
    // The services this runtime owns (scheduler, tweens, physics world, fonts, asset cache, keys).
    // They are torn down in slot order after every scene is gone, before the teardown callbacks.
    RuntimeServices& Services() { return _services; }
    // The current runtime's service, created on first use; null without a runtime or once teardown began.
    template <class T> static T* Service() { return s_current ? s_current->_services.Get<T>() : nullptr; }
    // Called once when the runtime is torn down, after its services (platform backends release work there).
    CallbackList& TeardownCallbacks() { return _teardown; }
    // Called after each scene load has completed (its behaviours awake and enabled), before the
    // load's operation reports completion. SceneLoadCount() tells the first load from later ones.
    CallbackList& SceneLoadedCallbacks() { return _sceneLoaded; }
    int SceneLoadCount() const { return _sceneLoadCount; }

    // The behaviour whose callback (or bound task) is running now; null outside behaviours.
    static Behaviour* CurrentOwner() { return s_currentOwner; }
    class OwnerScope {
    public:
        explicit OwnerScope(Behaviour* owner) : _previous(s_currentOwner) { s_currentOwner = owner; }
        ~OwnerScope() { s_currentOwner = _previous; }
        OwnerScope(const OwnerScope&) = delete;
        OwnerScope& operator=(const OwnerScope&) = delete;

    private:
        Behaviour* _previous;
    };
    // Marks code the engine runs on its own behalf (a resumed task, an observer) as iteration,
    // so destruction requested inside it is deferred like inside a callback.
    class IterationScope {
    public:
        IterationScope() {
            if (s_current) ++s_current->_iterationDepth;
        }
        ~IterationScope() {
            if (s_current) --s_current->_iterationDepth;
        }
        IterationScope(const IterationScope&) = delete;
        IterationScope& operator=(const IterationScope&) = delete;
    };
    // True while the engine is inside any callback; destruction is then deferred.
    bool IsIterating() const { return _iterationDepth > 0; }

    // Time state (read through Engine::Time).
    float DeltaTime() const { return _inFixedStep ? kFixed * _timeScale : _deltaTime; }
    float UnscaledDeltaTime() const { return _inFixedStep ? kFixed : _unscaledDeltaTime; }
    double Now() const { return _inFixedStep ? _fixedTime : _time; }
    // Game time at the start of this frame, also inside a physics step (frame-clock waits use it).
    double FrameTime() const { return _time; }
    double RealNow() const { return _clock->Now(); }
    int FrameCount() const { return _frameCount; }
    bool InFixedStep() const { return _inFixedStep; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

    // Calls one callback of `behaviour` as the engine calls its own: the behaviour is the current
    // owner (tasks started inside belong to it) and an escaping exception is logged. Defined in
    // engine/RuntimeInvoke.h.
    template <class F> void Invoke(Behaviour& behaviour, F&& callback);

    Scene& ActiveScene() { return *_activeScene; }
    Scene& DontDestroyScene() { return *_dontDestroyScene; }
    std::vector<Scene*> LoadedScenes() const;
    void RegisterScene(const std::string& name, std::function<void()> builder);
    bool HasScene(const std::string& name) const { return _sceneBuilders.count(name) != 0; }
    void SetSceneProvider(std::function<std::function<void()>(const std::string& name)> provider) {
        _sceneProvider = std::move(provider);
    }
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

private:
    // The object model's side of the runtime: only the engine's own object classes call these.
    friend class Object;
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;
    void RequestDestroy(Object* object);
    void DestroyNow(Object* object);
    void AfterHierarchyChange(GameObject& root);
    void ActivateObjects(const std::vector<GameObject*>& roots);
    void OnComponentAdded(Component& component);
    void SetBehaviourEnabled(Behaviour& behaviour, bool enabled);
    RoutineHandle StartRoutine(Behaviour& owner, std::unique_ptr<IRoutine> routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutinesOf(const Behaviour& owner);
    Scene* BuildTarget() { return _buildTarget ? _buildTarget : _activeScene.get(); }

    static constexpr float kFixed = 0.02f;
    static inline Runtime* s_current = nullptr;
    static inline Behaviour* s_currentOwner = nullptr;

    struct PendingLoad {
        std::string Name;
        std::shared_ptr<AsyncOperation> Operation;
    };
    struct RoutineEntry {
        uint64_t Id;
        Behaviour* Owner;
        std::unique_ptr<IRoutine> Routine;
    };

    static std::vector<InputStage>& InputStages();
    void AwakeThenEnable(const std::vector<GameObject*>& newlyActive);
    void EnableBehaviour(Behaviour& behaviour);
    void DisableBehaviour(Behaviour& behaviour);
    void DisableBehavioursOf(GameObject& object);
    void DestroyBehaviourCallbacks(Behaviour& behaviour);
    void AddToLoops(Behaviour& behaviour);
    void RemoveFromLoops(Behaviour& behaviour);
    template <int Loop> void RunLoop();
    void RunPendingStarts();
    void RunLoopList(LoopTiming timing);
    void StepRoutines();
    void ProcessDestroyQueue();
    void ProcessSceneLoads();
    void UnloadScene(Scene& scene);
    void DestroyGameObjectNow(GameObject& object);
    void FlushPreferences();
    template <class F> void ForEachLiveBehaviour(F&& call);

    std::unique_ptr<IClock> _clock;
    bool _headless;
    RuntimeServices _services;
    std::unique_ptr<PrefsStore> _prefs;

    double _lastReal = 0.0;
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    double _time = 0.0;
    double _fixedTime = 0.0;
    double _fixedAccumulator = 0.0;
    float _timeScale = 1.0f;
    int _frameCount = 0;
    int _targetFrameRate = -1;
    bool _inFixedStep = false;

    int _iterationDepth = 0;
    bool _quitRequested = false;
    bool _shutDown = false;
    bool _inBackground = false;

    std::array<std::vector<Behaviour*>, 3> _loops;
    std::array<int, 3> _loopHoles{0, 0, 0};
    std::vector<Ref<Behaviour>> _pendingStarts;
    std::vector<Ref<Object>> _destroyQueue;
    std::vector<RoutineEntry> _routines;
    uint64_t _nextRoutineId = 1;
    bool _routinesHaveHoles = false;

    std::array<std::shared_ptr<CallbackList>, static_cast<int>(LoopTiming::Count)> _loopLists;
    CallbackList _teardown;
    CallbackList _sceneLoaded;
    CallbackList _lowMemory;
    int _sceneLoadCount = 0;

    std::unique_ptr<Scene> _activeScene;
    std::unique_ptr<Scene> _dontDestroyScene;
    Scene* _buildTarget = nullptr;
    std::map<std::string, std::function<void()>> _sceneBuilders;
    std::function<std::function<void()>(const std::string&)> _sceneProvider;
    std::vector<PendingLoad> _pendingLoads;

    std::function<void()> _inputPoller;
    std::function<void(float)> _physicsStepper;
    std::function<void()> _renderer;
};

} // namespace Engine
