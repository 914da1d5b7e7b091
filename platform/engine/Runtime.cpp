/*
 * Drives one engine instance: it runs the frames, calls the behaviours in a fixed order and
 * carries out destruction, routines and scene loads. Starts, destruction requests and scene loads
 * are queued and drained at set points of the frame, so a callback can ask for them while lists
 * are being walked. A behaviour goes from Awake to OnEnable, then through the start queue to
 * Start, and only then into the per-loop lists. Shutdown runs the quit callbacks and empties the
 * scenes; the destructor calls it before clearing the shared state.
 */
#include "engine/Runtime.h"

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/PrefsStore.h"
#include "engine/ResettableStatic.h"
#include "engine/Routine.h"
#include "engine/RuntimeInvoke.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/TypeName.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <atomic>
#include <csignal>

namespace Engine {
namespace {

// The signal handler does nothing but store this flag; RunFrame polls it, so the quit itself
// happens in the ordinary flow of the loop.
std::atomic<bool> g_signalQuit{false};

extern "C" void OnQuitSignal(int) { g_signalQuit.store(true); }

// A behaviour whose mask is 5 (1 + 4) belongs to loops 0 and 2: it gets FixedUpdate and LateUpdate
// but no Update.
constexpr uint8_t kLoopBits[3] = {1, 2, 4}; // FixedUpdate, Update, LateUpdate

// Pre-order walk of a hierarchy into a flat list, so callbacks that reparent objects cannot
// disturb the walk.
void Flatten(GameObject& root, std::vector<GameObject*>& out) {
    // The parent goes in before its children, and callers rely on it: a forward walk meets parents
    // first, a reverse walk children first.
    out.push_back(&root);
    Transform& transform = root.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) Flatten(transform.GetChild(i).GetGameObject(), out);
}

} // namespace

Runtime::Runtime(RuntimeOptions options)
    : _clock(options.Clock ? std::move(options.Clock) : std::make_unique<FixedStepClock>()),
      _headless(options.Headless) {
    if (s_current) throw std::logic_error("only one Engine::Runtime may exist at a time");
    s_current = this;
    ResettableStatics::ResetAll();
    Screen::Reset();
    // A signal caught during an earlier run would otherwise end this one in its first frame.
    g_signalQuit.store(false);
    for (auto& list : _loopLists) list = std::make_shared<CallbackList>();
    _prefs = options.PrefsPath.empty() ? PrefsStore::InMemory() : PrefsStore::Open(options.PrefsPath);
    PlayerPrefs::SetStore(_prefs.get());
    _activeScene = std::make_unique<Scene>("Untitled");
    // Both starting scenes count as loaded from the outset, since objects in a scene that is not
    // loaded are kept inactive.
    _activeScene->_loaded = true;
    _dontDestroyScene = std::make_unique<Scene>("DontDestroyOnLoad");
    _dontDestroyScene->_loaded = true;
    // Measuring starts here, so the first frame's elapsed time does not include anything before
    // construction.
    _lastReal = _clock->Now();
}

Runtime::~Runtime() {
    // Shutdown comes first because its callbacks may still need the services, the preferences and
    // Current(); s_current is cleared last for the same reason.
    Shutdown();
    _services.TearDown();
    _teardown.Invoke();
    for (auto& list : _loopLists) list.reset();
    PlayerPrefs::SetStore(nullptr);
    ResettableStatics::ResetAll();
    s_current = nullptr;
}

std::vector<Runtime::InputStage>& Runtime::InputStages() {
    // A function-local static is built on first use, so stages can be added during static
    // initialization, whatever order the source files are initialized in.
    static std::vector<InputStage> stages;
    return stages;
}

bool Runtime::AddInputStage(InputStage stage) {
    InputStages().push_back(stage);
    // The constant result lets the call serve as the initializer of a static variable.
    return true;
}

Runtime& Runtime::Current() {
    if (!s_current) throw std::logic_error("no Engine::Runtime is running");
    return *s_current;
}

bool Runtime::HasCurrent() { return s_current != nullptr; }

void Runtime::InstallSignalHandlers() {
    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);
    // A closed terminal ends the game as a request to quit does: with its final save.
    std::signal(SIGHUP, OnQuitSignal);
}

std::vector<Scene*> Runtime::LoadedScenes() const {
    return {_activeScene.get(), _dontDestroyScene.get()};
}

// ---------------------------------------------------------------------------------------------
// Frame loop

void Runtime::RunFrame() {
    if (_shutDown) return;
    double real = _clock->BeginFrame();
    // A clock that steps back counts as no time passed, so the unscaled delta is never negative.
    double elapsed = std::max(0.0, real - _lastReal);
    _lastReal = real;
    // 1. input: the window's events first, as they may take the app out of sight or bring it back.
    // Out of sight only they run: no game time passes, and the time away is not counted, since the
    // frame that hears of the return measures from the last poll.
    if (_inputPoller) _inputPoller();
    // The current frame is not cut short by this; Run tests the flag before it starts another one.
    if (g_signalQuit.load()) _quitRequested = true;
    if (_inBackground) return;
    // A long stall is cut to the maximum, so game time falls behind real time instead of jumping.
    _unscaledDeltaTime = static_cast<float>(std::min<double>(elapsed, Time::kMaximumDeltaTime));
    _deltaTime = _unscaledDeltaTime * _timeScale;
    ++_frameCount;
    // The first frame adds nothing to _time although its delta is set: with steady deltas of 0.02,
    // the third frame has brought it up by 0.04.
    if (_frameCount > 1) _time += _deltaTime;
    {
        IterationScope iterating;
        for (InputStage stage : InputStages()) stage();
    }

    // 2. physics steps
    RunPendingStarts();
    _fixedAccumulator += _deltaTime;
    int steps = 0;
    // At most as many steps as fit into the longest allowed delta. The small addition makes up for
    // rounding: a quotient of 5.99999 gives 6, not 5.
    const int maxSteps = static_cast<int>(Time::kMaximumDeltaTime / kFixed + 1e-4);
    // Each pass uses up one fixed step and the remainder carries over to the next frame. With a
    // step of 0.02 and 0.05 gathered, two steps run and 0.01 stays. The tiny tolerance accepts a
    // step that rounding left just short.
    while (_fixedAccumulator + 1e-9 >= kFixed && steps < maxSteps) {
        _fixedAccumulator -= kFixed;
        _fixedTime += kFixed;
        ++steps;
        _inFixedStep = true;
        RunLoop<0>();
        RunLoopList(LoopTiming::FixedUpdate);
        // Physics steps after the FixedUpdate callbacks, so it works on what they have just set.
        if (_physicsStepper) {
            IterationScope scope;
            _physicsStepper(kFixed);
        }
        _inFixedStep = false;
    }
    // When the cap was reached, at most one step of backlog is kept; otherwise slow frames would
    // pile up steps that later frames must catch up on.
    if (steps == maxSteps) _fixedAccumulator = std::min(_fixedAccumulator, static_cast<double>(kFixed));

    // 3. update
    RunPendingStarts();
    // Starts queued during the fixed steps have just run, so those behaviours get their first
    // Update in this same frame.
    RunLoop<1>();
    RunLoopList(LoopTiming::Update);
    StepRoutines();

    // 4. late update
    RunLoop<2>();
    RunLoopList(LoopTiming::LateUpdate);

    // 5. render
    if (_renderer) {
        IterationScope scope;
        _renderer();
    }

    // 6. end of frame
    RunLoopList(LoopTiming::EndOfFrame);
    // Destruction precedes scene loads, and the preferences come after both, so values set by an
    // OnDestroy or by a new scene's Awake are included if a flush is due.
    ProcessDestroyQueue();
    ProcessSceneLoads();
    _prefs->FlushIfDue(_clock->Now());

    // A signal may have arrived during the frame; picking it up here keeps Run from starting
    // another.
    if (g_signalQuit.load()) _quitRequested = true;
}

#ifdef __EMSCRIPTEN__
namespace {

// The browser draws a page between two animation frames only when the script has returned, so
// there the frames are the browser's: one RunFrame per animation frame until the app quits.
struct BrowserFrames {
    Runtime* Owner = nullptr;
    int MaxFrames = -1;
    int Frames = 0;
};

void RunBrowserFrame(void* state) {
    auto& frames = *static_cast<BrowserFrames*>(state);
    frames.Owner->RunFrame();
    ++frames.Frames;
    // A negative MaxFrames sets no limit. The loop is cancelled before Shutdown, so no later
    // animation frame reaches an engine that has shut down.
    if (frames.Owner->QuitRequested() || (frames.MaxFrames >= 0 && frames.Frames >= frames.MaxFrames)) {
        emscripten_cancel_main_loop();
        frames.Owner->Shutdown();
    }
}

} // namespace
#endif

int Runtime::Run(int maxFrames) {
#ifdef __EMSCRIPTEN__
    // Never returns: the caller's frame (and the engine on it) stays as it is while the browser runs
    // the frames; the quit sequence runs from the last frame.
    static BrowserFrames browserFrames;
    // The struct is static because the browser's callback goes on using its address between
    // frames.
    browserFrames = BrowserFrames{this, maxFrames, 0};
    // The 0 leaves the pace to the browser's animation frames; the 1 is what keeps this call from
    // returning.
    emscripten_set_main_loop_arg(RunBrowserFrame, &browserFrames, 0, 1);
#endif
    int frames = 0;
    // A negative maxFrames runs until a quit is requested. Frames spent in the background count
    // too, although RunFrame returns early in them.
    while (!_quitRequested && (maxFrames < 0 || frames < maxFrames)) {
        RunFrame();
        ++frames;
    }
    return frames;
}

template <class F> void Runtime::ForEachLiveBehaviour(F&& call) {
    // Scene by scene, over a flat list taken first: a callback may add, move or destroy objects.
    IterationScope iterating;
    for (Scene* scene : LoadedScenes()) {
        // The list holds raw pointers, so the objects on it must stay alive until the walk is
        // over.
        std::vector<GameObject*> objects;
        for (auto& root : scene->_roots) Flatten(*root, objects);
        for (GameObject* object : objects)
            for (size_t i = 0; i < object->_components.size(); ++i)
                if (auto* behaviour = dynamic_cast<Behaviour*>(object->_components[i].get()); behaviour && behaviour->_live)
                    Invoke(*behaviour, [&] { call(*behaviour); });
    }
}

void Runtime::EnterBackground() {
    if (_inBackground || _shutDown) return;
    // The flag changes before the callbacks run, so a repeated report does nothing and each pause
    // is matched by at most one resume.
    _inBackground = true;
    ForEachLiveBehaviour([](Behaviour& behaviour) { behaviour.OnApplicationPause(true); });
    // A phone may end a background app without another word: what the behaviours just saved
    // goes to the file now.
    FlushPreferences();
}

void Runtime::LeaveBackground() {
    if (!_inBackground || _shutDown) return;
    _inBackground = false;
    ForEachLiveBehaviour([](Behaviour& behaviour) { behaviour.OnApplicationPause(false); });
}

void Runtime::ReportLowMemory() {
    Debug::LogWarning("The system is low on memory: dropping caches that can be rebuilt.");
    _lowMemory.Invoke();
}

void Runtime::Shutdown() {
    if (_shutDown) return;
    // Set before the callbacks, so a quit callback that calls Shutdown again returns at once and
    // OnApplicationQuit is not sent twice.
    _shutDown = true;
    _quitRequested = true;
    ForEachLiveBehaviour([](Behaviour& behaviour) { behaviour.OnApplicationQuit(); });
    // Saved before the scenes are unloaded, and once more at the end for whatever OnDisable and
    // OnDestroy still write.
    FlushPreferences();
    ProcessDestroyQueue();
    UnloadScene(*_activeScene);
    UnloadScene(*_dontDestroyScene);
    _pendingStarts.clear();
    _routines.clear();
    // Loads that never got their turn are completed as failed, so whoever waits on them still gets
    // an answer.
    for (auto& load : _pendingLoads) load.Operation->Complete(false, "the application quit");
    _pendingLoads.clear();
    FlushPreferences();
}

void Runtime::FlushPreferences() {
    if (_prefs) _prefs->Flush();
}

void Runtime::RunLoopList(LoopTiming timing) {
    IterationScope scope;
    _loopLists[static_cast<int>(timing)]->Invoke();
}

template <int Loop> void Runtime::RunLoop() {
    std::vector<Behaviour*>& list = _loops[Loop];
    // Behaviours added during the pass land beyond this count and wait for the next pass. Removed
    // ones leave a null behind, so the indexes stay valid.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = list[i];
        if (!behaviour) continue;
        if constexpr (Loop == 0) Invoke(*behaviour, [behaviour] { behaviour->FixedUpdate(); });
        if constexpr (Loop == 1) Invoke(*behaviour, [behaviour] { behaviour->Update(); });
        if constexpr (Loop == 2) Invoke(*behaviour, [behaviour] { behaviour->LateUpdate(); });
        // The base callback clears its bit: this behaviour has nothing to run here.
        if (list[i] == behaviour && !(behaviour->_loopMask & kLoopBits[Loop])) {
            // The slot was compared first because the callback may have disabled this behaviour,
            // and RemoveFromLoops would then have counted the hole already.
            list[i] = nullptr;
            behaviour->_loopSlot[Loop] = -1;
            ++_loopHoles[Loop];
        }
    }
    // Closing up costs a full walk, so it waits for more than 32 holes that also make up over a
    // quarter of the list: 40 holes are enough in a list of 150 (160 > 150) but not in one of 200.
    if (_loopHoles[Loop] > 32 && _loopHoles[Loop] * 4 > static_cast<int>(list.size())) {
        size_t write = 0;
        for (size_t read = 0; read < list.size(); ++read) {
            if (!list[read]) continue;
            list[write] = list[read];
            // The stored slot must follow every move, since RemoveFromLoops clears the entry it
            // points at.
            list[write]->_loopSlot[Loop] = static_cast<int>(write);
            ++write;
        }
        list.resize(write);
        _loopHoles[Loop] = 0;
    }
}

void Runtime::RunPendingStarts() {
    // Starts may enable more behaviours; they are started in this same pass.
    for (int guard = 0; !_pendingStarts.empty() && guard < 64; ++guard) {
        std::vector<Ref<Behaviour>> batch;
        // Swapped out because a Start may add to the queue. After 64 batches the pass gives up, so
        // behaviours that keep creating others cannot hang the frame; the rest wait for the next
        // call.
        batch.swap(_pendingStarts);
        for (Ref<Behaviour>& ref : batch) {
            Behaviour* behaviour = ref.Get();
            if (!behaviour) continue;
            // Cleared before the checks, so a behaviour that was disabled while it waited can be
            // queued again when it is next enabled.
            behaviour->_startQueued = false;
            if (!behaviour->_live || behaviour->_started) continue;
            // Marked before Start runs: if Start disables and enables the behaviour again,
            // EnableBehaviour puts it straight into the loops instead of queueing a second Start.
            behaviour->_started = true;
            Invoke(*behaviour, [behaviour] { behaviour->Start(); });
            if (behaviour->_live) AddToLoops(*behaviour);
        }
    }
}

void Runtime::AddToLoops(Behaviour& behaviour) {
    for (int loop = 0; loop < Behaviour::kLoopCount; ++loop) {
        // A slot of 0 or more means the behaviour is listed already; adding it twice would run it
        // twice in a pass.
        if (!(behaviour._loopMask & kLoopBits[loop]) || behaviour._loopSlot[loop] >= 0) continue;
        behaviour._loopSlot[loop] = static_cast<int>(_loops[loop].size());
        _loops[loop].push_back(&behaviour);
    }
}

void Runtime::RemoveFromLoops(Behaviour& behaviour) {
    for (int loop = 0; loop < Behaviour::kLoopCount; ++loop) {
        int slot = behaviour._loopSlot[loop];
        if (slot < 0) continue;
        // Emptied rather than erased, because a pass may be walking this list and the other
        // behaviours' slots must keep their meaning.
        _loops[loop][slot] = nullptr;
        behaviour._loopSlot[loop] = -1;
        ++_loopHoles[loop];
    }
}

// ---------------------------------------------------------------------------------------------
// Activation

void Runtime::EnableBehaviour(Behaviour& behaviour) {
    // Live is set before OnEnable so that the callback can start routines, which StartRoutine
    // refuses for a behaviour that is not live.
    behaviour._live = true;
    Invoke(behaviour, [&] { behaviour.OnEnable(); });
    if (!behaviour._live) return; // OnEnable disabled it again
    if (!behaviour._started) {
        if (!behaviour._startQueued) {
            behaviour._startQueued = true;
            _pendingStarts.emplace_back(&behaviour);
        }
    } else {
        // Start has already run in an earlier enable, so the behaviour rejoins the loops at once.
        AddToLoops(behaviour);
    }
}

void Runtime::DisableBehaviour(Behaviour& behaviour) {
    // Live is cleared before OnDisable, so a routine started from that callback is refused and
    // none outlives the stop below.
    behaviour._live = false;
    RemoveFromLoops(behaviour);
    StopRoutinesOf(behaviour);
    Invoke(behaviour, [&] { behaviour.OnDisable(); });
}

void Runtime::SetBehaviourEnabled(Behaviour& behaviour, bool enabled) {
    if (behaviour._enabled == enabled) return;
    // Stored even if the object is inactive; AwakeThenEnable reads it when the object wakes.
    behaviour._enabled = enabled;
    GameObject& object = behaviour.GetGameObject();
    if (behaviour._destroyed || !object.ActiveInHierarchy()) return;
    if (enabled) {
        // Possible when another behaviour's Awake enables this one before its own turn. Marking it
        // awoken keeps AwakeThenEnable from calling Awake a second time.
        if (!behaviour._awoken) {
            behaviour._awoken = true;
            Invoke(behaviour, [&] { behaviour.Awake(); });
        }
        // Awake may have disabled the behaviour, switched its object off or asked for its
        // destruction, so everything is tested again.
        if (!behaviour._live && behaviour._enabled && object.ActiveInHierarchy() && !behaviour.IsDestroyRequested())
            EnableBehaviour(behaviour);
    } else if (behaviour._live) {
        DisableBehaviour(behaviour);
    }
}

void Runtime::OnComponentAdded(Component& component) {
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (!behaviour || !component.GetGameObject().ActiveInHierarchy()) return;
    // On an active object Awake runs at once, even for a behaviour that is not enabled; on an
    // inactive one it is left to AwakeThenEnable.
    behaviour->_awoken = true;
    Invoke(*behaviour, [&] { behaviour->Awake(); });
    if (behaviour->_enabled && !behaviour->_live && component.GetGameObject().ActiveInHierarchy())
        EnableBehaviour(*behaviour);
}

void Runtime::AfterHierarchyChange(GameObject& root) {
    // Objects outside a loaded scene (a template being built) have nothing to wake or put to sleep.
    if ((!root._scene || !root._scene->_loaded) && !root._activeInHierarchy) return;
    if (root.GetTransform().ChildCount() == 0) {
        // A single object (the common case when a hierarchy is being filled): no lists needed.
        Transform* parent = root.GetTransform().Parent();
        // A root has no ancestors, so the loaded state of its scene stands in for them.
        bool ancestorsActive = parent ? parent->GetGameObject()._activeInHierarchy : (root._scene && root._scene->_loaded);
        bool now = ancestorsActive && root._activeSelf && root._scene && root._scene->_loaded;
        if (now == root._activeInHierarchy) return;
        root._activeInHierarchy = now;
        bool hasBehaviour = false;
        for (const auto& component : root._components) hasBehaviour = hasBehaviour || dynamic_cast<Behaviour*>(component.get());
        if (!hasBehaviour) return;
        if (now) AwakeThenEnable({&root});
        else DisableBehavioursOf(root);
        return;
    }
    // Recompute the cached flags; remember what changed.
    std::vector<GameObject*> activated, deactivated;
    Transform* parentTransform = root.GetTransform().Parent();
    bool parentActive = parentTransform ? parentTransform->GetGameObject()._activeInHierarchy
                                        : (root._scene && root._scene->_loaded);
    std::vector<std::pair<GameObject*, bool>> stack{{&root, parentActive}};
    while (!stack.empty()) {
        auto [object, ancestorsActive] = stack.back();
        stack.pop_back();
        // The result is handed down as the children's ancestorsActive, so one inactive object
        // makes everything beneath it inactive, whatever their own _activeSelf says.
        bool now = ancestorsActive && object->_activeSelf && object->_scene && object->_scene->_loaded;
        if (now != object->_activeInHierarchy) {
            // No callback runs until all flags are settled, so each callback finds the new state
            // throughout the hierarchy.
            object->_activeInHierarchy = now;
            (now ? activated : deactivated).push_back(object);
        }
        Transform& transform = object->GetTransform();
        // Pushed last to first so that the stack returns them in sibling order. Both lists end up
        // with parents before children, and walking one backwards gives the reverse.
        for (int i = transform.ChildCount() - 1; i >= 0; --i)
            stack.emplace_back(&transform.GetChild(i).GetGameObject(), now);
    }
    // Children first when switching off.
    for (auto it = deactivated.rbegin(); it != deactivated.rend(); ++it) DisableBehavioursOf(**it);
    if (!activated.empty()) AwakeThenEnable(activated);
}

void Runtime::DisableBehavioursOf(GameObject& object) {
    // Last component first, the reverse of the order they were enabled in.
    for (size_t i = object._components.size(); i-- > 0;)
        if (auto* behaviour = dynamic_cast<Behaviour*>(object._components[i].get()); behaviour && behaviour->_live)
            DisableBehaviour(*behaviour);
}

void Runtime::AwakeThenEnable(const std::vector<GameObject*>& newlyActive) {
    // Awake across the whole newly active hierarchy first, then OnEnable: every behaviour of a
    // hierarchy has been created before any of them is enabled. Refs, because an Awake may
    // request destruction of objects later in the list.
    std::vector<Ref<GameObject>> objects(newlyActive.begin(), newlyActive.end());
    for (auto& ref : objects) {
        GameObject* object = ref.Get();
        // The size is read anew on each turn, as an Awake may add components. Those that
        // OnComponentAdded has already woken are skipped through _awoken.
        for (size_t i = 0; object && i < object->_components.size(); ++i) {
            auto* behaviour = dynamic_cast<Behaviour*>(object->_components[i].get());
            if (!behaviour || behaviour->_awoken || !object->_activeInHierarchy) continue;
            behaviour->_awoken = true;
            Invoke(*behaviour, [behaviour] { behaviour->Awake(); });
        }
    }
    for (auto& ref : objects) {
        GameObject* object = ref.Get();
        for (size_t i = 0; object && i < object->_components.size(); ++i) {
            auto* behaviour = dynamic_cast<Behaviour*>(object->_components[i].get());
            // The Awake calls may have changed any of this, so it is all tested here. A behaviour
            // that is live already was enabled by SetBehaviourEnabled or OnComponentAdded in the
            // meantime.
            if (!behaviour || !behaviour->_awoken || behaviour->_live || !behaviour->_enabled ||
                !object->_activeInHierarchy || behaviour->IsDestroyRequested())
                continue;
            EnableBehaviour(*behaviour);
        }
    }
}

void Runtime::ActivateObjects(const std::vector<GameObject*>& roots) {
    // A scene's roots come alive together.
    std::vector<GameObject*> all;
    for (GameObject* root : roots) Flatten(*root, all);
    // Parents stand before their children in the list, so a parent's flag is settled by the time a
    // child reads it.
    for (GameObject* object : all) {
        Transform* parent = object->GetTransform().Parent();
        bool ancestorsActive = parent ? parent->GetGameObject()._activeInHierarchy : (object->_scene && object->_scene->_loaded);
        object->_activeInHierarchy = ancestorsActive && object->_activeSelf && object->_scene && object->_scene->_loaded;
    }
    // Inactive objects are passed along too; the flag tests inside leave them asleep.
    AwakeThenEnable(all);
}

// ---------------------------------------------------------------------------------------------
// Destruction

void Runtime::RequestDestroy(Object* object) {
    if (!object || object->_destroyRequested) return;
    if (dynamic_cast<Transform*>(object)) {
        Debug::LogError("Destroying the Transform of a scene object is not allowed; destroy the scene object instead.");
        return;
    }
    object->_destroyRequested = true;
    // Kept as a Ref, so an object deleted together with its parent before its turn reads as null
    // instead of dangling.
    _destroyQueue.emplace_back(object);
}

void Runtime::ProcessDestroyQueue() {
    // OnDestroy may destroy more objects: keep going until nothing is left.
    while (!_destroyQueue.empty()) {
        std::vector<Ref<Object>> batch;
        // Callbacks add to the queue while a batch runs, so the batch is taken out first and
        // additions go to the next round.
        batch.swap(_destroyQueue);
        for (Ref<Object>& ref : batch)
            if (Object* object = ref.Get()) DestroyNow(object);
    }
}

void Runtime::DestroyBehaviourCallbacks(Behaviour& behaviour) {
    if (behaviour._live) DisableBehaviour(behaviour);
    // A behaviour that never woke gets no OnDestroy, and the flag set before the call keeps it
    // from being sent twice.
    if (behaviour._awoken && !behaviour._destroyed) {
        behaviour._destroyed = true;
        Invoke(behaviour, [&] { behaviour.OnDestroy(); });
    }
    behaviour.ReleaseOwnedWork();
}

void Runtime::DestroyGameObjectNow(GameObject& root) {
    std::vector<GameObject*> flat;
    Flatten(root, flat);
    std::vector<Ref<GameObject>> objects(flat.begin(), flat.end());
    // With the whole hierarchy marked, RequestDestroy ignores calls from the callbacks below for
    // objects that are going anyway.
    for (auto& ref : objects)
        if (ref) ref->_destroyRequested = true;
    ++_iterationDepth; // nothing inside these callbacks may destroy at once
    // OnDisable, children first.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        GameObject* object = it->Get();
        if (!object) continue;
        // OnDisable reaches the whole hierarchy before the first OnDestroy, so no OnDestroy runs
        // while a relative is still live.
        DisableBehavioursOf(*object);
        object->_activeInHierarchy = false;
    }
    // OnDestroy, children first.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        GameObject* object = it->Get();
        for (size_t i = object ? object->_components.size() : 0; i-- > 0;)
            if (auto* behaviour = dynamic_cast<Behaviour*>(object->_components[i].get()))
                DestroyBehaviourCallbacks(*behaviour);
    }
    --_iterationDepth;
    // Release the hierarchy from whoever owns it.
    std::unique_ptr<GameObject> owned;
    if (Transform* parent = root.GetTransform().Parent()) {
        owned = parent->DetachChild(&root);
    } else if (Scene* scene = root._scene) {
        auto found = std::find_if(scene->_roots.begin(), scene->_roots.end(),
                                  [&](const std::unique_ptr<GameObject>& r) { return r.get() == &root; });
        if (found != scene->_roots.end()) {
            // Ownership is taken before the entry is erased, so the object is deleted at the reset
            // below, when the list of roots is consistent again.
            owned = std::move(*found);
            scene->_roots.erase(found);
        }
    }
    owned.reset(); // a detached root is owned by whoever built it
}

void Runtime::DestroyNow(Object* object) {
    if (!object) return;
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        DestroyGameObjectNow(*gameObject);
        return;
    }
    auto* component = dynamic_cast<Component*>(object);
    // Other kinds of Object end here with nothing done, and a Transform goes only with its scene
    // object.
    if (!component || dynamic_cast<Transform*>(component)) return;
    if (auto* behaviour = dynamic_cast<Behaviour*>(component)) {
        ++_iterationDepth;
        DestroyBehaviourCallbacks(*behaviour);
        --_iterationDepth;
    }
    GameObject& owner = component->GetGameObject();
    auto& components = owner._components;
    auto found = std::find_if(components.begin(), components.end(),
                              [&](const std::unique_ptr<Component>& c) { return c.get() == component; });
    if (found != components.end()) {
        // As with roots, the component leaves the list first and is deleted at the end of this
        // block.
        std::unique_ptr<Component> owned = std::move(*found);
        components.erase(found);
    }
}

// ---------------------------------------------------------------------------------------------
// Routines

RoutineHandle Runtime::StartRoutine(Behaviour& owner, std::unique_ptr<IRoutine> routine) {
    if (!routine) return {};
    if (!owner._live) {
        Debug::LogError("Coroutine couldn't be started because the game object '" + owner.GetGameObject().Name() +
                            "' is inactive!",
                        &owner.GetGameObject());
        return {};
    }
    uint64_t id = _nextRoutineId++;
    bool running = false;
    // A routine that ends in this first step is never listed but still gets a handle; stopping
    // that handle finds nothing and does no harm.
    Invoke(owner, [&] { running = routine->MoveNext(); });
    // The step may have disabled the owner. StopRoutinesOf could not find this routine then, as it
    // was not yet listed, so it is dropped here.
    if (running && owner._live) _routines.push_back({id, &owner, std::move(routine)});
    return {id};
}

void Runtime::StopRoutine(RoutineHandle handle) {
    for (RoutineEntry& entry : _routines)
        if (entry.Id == handle.Id && entry.Routine) {
            entry.Routine.reset();
            // The empty entry stays in place until StepRoutines removes it, because that method
            // may be walking the list by index right now.
            _routinesHaveHoles = true;
        }
}

void Runtime::StopRoutinesOf(const Behaviour& owner) {
    for (RoutineEntry& entry : _routines)
        if (entry.Owner == &owner && entry.Routine) {
            entry.Routine.reset();
            _routinesHaveHoles = true;
        }
}

void Runtime::StepRoutines() {
    // Routines started during the pass lie beyond this count. They took their first step in
    // StartRoutine and go on in the next frame.
    const size_t count = _routines.size();
    for (size_t i = 0; i < count; ++i) {
        if (!_routines[i].Routine) continue;
        bool running = false;
        IRoutine* routine = _routines[i].Routine.get();
        Invoke(*_routines[i].Owner, [&] { running = routine->MoveNext(); });
        // The step may have stopped this routine (or started others, moving the vector).
        if (!running && _routines[i].Routine.get() == routine) {
            _routines[i].Routine.reset();
            _routinesHaveHoles = true;
        }
    }
    if (_routinesHaveHoles) {
        _routines.erase(std::remove_if(_routines.begin(), _routines.end(), [](const RoutineEntry& e) { return !e.Routine; }),
                        _routines.end());
        _routinesHaveHoles = false;
    }
}

// ---------------------------------------------------------------------------------------------
// Scenes

void Runtime::RegisterScene(const std::string& name, std::function<void()> builder) {
    // Registering a name again replaces its builder.
    _sceneBuilders[name] = std::move(builder);
}

std::shared_ptr<AsyncOperation> Runtime::LoadSceneAsync(const std::string& name) {
    auto operation = std::make_shared<AsyncOperation>();
    // Nothing is loaded yet: the request, even for an unknown name, waits until ProcessSceneLoads
    // runs at the end of a frame.
    _pendingLoads.push_back({name, operation});
    return operation;
}

// Roots go last to first, and the last one is looked up again each time, since destroy callbacks
// can change the list.
void Runtime::UnloadScene(Scene& scene) {
    while (!scene._roots.empty()) DestroyGameObjectNow(*scene._roots.back());
    ProcessDestroyQueue();
}

void Runtime::ProcessSceneLoads() {
    while (!_pendingLoads.empty()) {
        // Taken off the queue before any work, so a load requested by the callbacks below is
        // appended and handled in this same loop.
        PendingLoad load = std::move(_pendingLoads.front());
        _pendingLoads.erase(_pendingLoads.begin());
        std::function<void()> builder;
        // A registered builder takes precedence; the provider is asked only for names that have
        // none.
        if (auto found = _sceneBuilders.find(load.Name); found != _sceneBuilders.end()) builder = found->second;
        else if (_sceneProvider) builder = _sceneProvider(load.Name);
        // An unknown name fails before the current scene is touched, so the game carries on in it.
        if (!builder) {
            std::string error = "Scene '" + load.Name + "' couldn't be loaded because it is not a known scene.";
            Debug::LogError(error);
            load.Operation->Complete(false, error);
            continue;
        }
        UnloadScene(*_activeScene);
        auto scene = std::make_unique<Scene>(load.Name);
        // The new scene is not marked loaded yet, so objects built into it stay inactive until
        // ActivateObjects wakes them together.
        _buildTarget = scene.get();
        ++_iterationDepth;
        try {
            builder();
        } catch (...) {
            // A builder that throws does not cancel the load: what it had built so far still
            // becomes the active scene.
            Debug::LogUnhandled(std::current_exception());
        }
        --_iterationDepth;
        _buildTarget = nullptr;
        _activeScene = std::move(scene);
        // This must come before ActivateObjects, which treats objects of a scene that is not
        // loaded as inactive.
        _activeScene->_loaded = true;
        load.Operation->SetProgress(0.9f);
        ActivateObjects(_activeScene->GetRootGameObjects());
        ++_sceneLoadCount;
        {
            // Listeners hear of the scene after its Awake and OnEnable calls but before any queued
            // Start, which waits for the next frame.
            IterationScope iterating;
            _sceneLoaded.Invoke();
        }
        load.Operation->Complete(true);
    }
}

} // namespace Engine
