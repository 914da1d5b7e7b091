#pragma once
#include "engine/Component.h"
#include "engine/OwnedWork.h"
#include "engine/Routine.h"

#include <cstdint>
#include <memory>

namespace Engine {

class Collider;

// A component with an enabled flag and the engine's callbacks, called in this order:
// Awake once (when first active in the hierarchy), OnEnable each time it becomes enabled and active,
// Start once before its first update, then FixedUpdate / Update / LateUpdate and the trigger callbacks,
// OnDisable each time it stops being enabled and active, OnDestroy once, OnApplicationQuit at quit.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, awake and on an object that is active in a loaded scene.
    bool IsActiveAndEnabled() const { return _live; }

    // Runs the routine's first step now, then one step per frame while this behaviour stays
    // active and enabled. Fails (logs, returns an empty handle) on an inactive behaviour.
    RoutineHandle StartCoroutine(std::unique_ptr<IRoutine> routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

protected:
    // The constructor and the empty hooks are defined in Behaviour.cpp: every class derived from
    // this one refers to the hooks it does not override from its vtable, and inline bodies would be
    // compiled again in each of their sources.
    Behaviour();

    virtual void Awake();
    virtual void OnEnable();
    virtual void Start();
    // The base versions of the three per-frame callbacks tell the engine that the behaviour has
    // none, so the loop stops calling it. Overrides must not call them.
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable();
    virtual void OnDestroy();
    virtual void OnApplicationQuit();
    // True when the app goes to the background (its preferences are flushed right after), false
    // when it comes back.
    virtual void OnApplicationPause(bool paused);
    virtual void OnTriggerEnter(Collider& other);
    virtual void OnTriggerStay(Collider& other);
    virtual void OnTriggerExit(Collider& other);

private:
    friend class Runtime;
    friend class OwnedWork;
    friend class PhysicsCallbacks;

    void ReleaseOwnedWork();

    static constexpr uint8_t kFixedUpdateBit = 1, kUpdateBit = 2, kLateUpdateBit = 4;
    static constexpr int kLoopCount = 3;

    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _live = false;      // OnEnable ran and OnDisable has not yet
    bool _startQueued = false;
    bool _destroyed = false; // OnDestroy ran
    uint8_t _loopMask = kFixedUpdateBit | kUpdateBit | kLateUpdateBit;
    int _loopSlot[kLoopCount] = {-1, -1, -1};
    OwnedWork* _ownedWork = nullptr; // intrusive list head
};

} // namespace Engine
