/*
 * Supplies the default event methods of a behaviour, forwards enabling and coroutines to the
 * current Runtime, and tracks the work bound to each behaviour. That list is threaded through the
 * OwnedWork objects themselves, so binding allocates nothing. Destroying a behaviour empties it.
 */
#include "engine/Behaviour.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace Engine {

Behaviour::Behaviour() = default;

void Behaviour::Awake() {}
void Behaviour::OnEnable() {}
void Behaviour::Start() {}
// The three base loop methods clear their own bit in _loopMask when they run. An override that
// calls its base version clears the bit as well.
void Behaviour::FixedUpdate() { _loopMask &= ~kFixedUpdateBit; }
void Behaviour::Update() { _loopMask &= ~kUpdateBit; }
void Behaviour::LateUpdate() { _loopMask &= ~kLateUpdateBit; }
void Behaviour::OnDisable() {}
void Behaviour::OnDestroy() {}
void Behaviour::OnApplicationQuit() {}
void Behaviour::OnApplicationPause(bool) {}
void Behaviour::OnTriggerEnter(Collider&) {}
void Behaviour::OnTriggerStay(Collider&) {}
void Behaviour::OnTriggerExit(Collider&) {}

Behaviour::~Behaviour() {
    // Work still bound (a behaviour dropped without ever being destroyed by the engine, e.g. a
    // template that was built and thrown away) is told its owner is gone.
    ReleaseOwnedWork();
    if (_live && Runtime::HasCurrent()) Runtime::Current().StopRoutinesOf(*this);
}

void Behaviour::ReleaseOwnedWork() {
    while (OwnedWork* work = _ownedWork) {
        // Unbinding first moves the head on, so the loop ends whatever OnOwnerDestroyed does, and
        // `work` is not touched after that call.
        work->Unbind();
        work->OnOwnerDestroyed();
    }
}

void Behaviour::SetEnabled(bool enabled) {
    if (!Runtime::HasCurrent()) {
        _enabled = enabled;
        return;
    }
    Runtime::Current().SetBehaviourEnabled(*this, enabled);
}

RoutineHandle Behaviour::StartCoroutine(std::unique_ptr<IRoutine> routine) {
    return Runtime::Current().StartRoutine(*this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineHandle handle) {
    if (handle) Runtime::Current().StopRoutine(handle);
}

void Behaviour::StopAllCoroutines() { Runtime::Current().StopRoutinesOf(*this); }

void OwnedWork::BindTo(Behaviour* owner) {
    if (owner == _owner) return;
    // A work item has one owner at most, so it leaves the old list before joining another.
    Unbind();
    if (!owner) return;
    _owner = owner;
    _next = owner->_ownedWork;
    if (_next) _next->_prev = this;
    owner->_ownedWork = this;
}

void OwnedWork::Unbind() {
    if (!_owner) return;
    // Without a _prev this item is the head, so the owner's own pointer has to move on.
    if (_prev) _prev->_next = _next;
    else _owner->_ownedWork = _next;
    if (_next) _next->_prev = _prev;
    _owner = nullptr;
    _prev = _next = nullptr;
}

} // namespace Engine
