#pragma once
#include <cstdint>
#include <memory>

namespace Engine {

// A timed routine: a step function the engine runs once per frame, after the frame's updates, until
// it ends. The first step runs inside Behaviour::StartCoroutine.
class IRoutine {
public:
    virtual ~IRoutine() = default;
    // Runs one step; returns false when the routine has ended.
    virtual bool MoveNext() = 0;
};

// Identifies a started routine so it can be stopped; 0 is "none".
struct RoutineHandle {
    uint64_t Id = 0;
    explicit operator bool() const { return Id != 0; }
};

} // namespace Engine
