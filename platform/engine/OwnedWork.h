#pragma once

namespace Engine {

class Behaviour;

// Work bound to a behaviour's lifetime (tasks started from its callbacks). When the behaviour is
// destroyed the engine calls OnOwnerDestroyed once on each piece still bound, after its OnDestroy.
// Intrusive, so binding and unbinding cost no allocation.
class OwnedWork {
public:
    OwnedWork() = default;
    OwnedWork(const OwnedWork&) = delete;
    OwnedWork& operator=(const OwnedWork&) = delete;
    virtual ~OwnedWork() { Unbind(); }

    void BindTo(Behaviour* owner);
    void Unbind();
    Behaviour* Owner() const { return _owner; }

protected:
    virtual void OnOwnerDestroyed() = 0;

private:
    friend class Behaviour;
    Behaviour* _owner = nullptr;
    OwnedWork* _prev = nullptr;
    OwnedWork* _next = nullptr;
};

} // namespace Engine
