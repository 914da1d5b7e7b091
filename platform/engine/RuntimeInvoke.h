#pragma once
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace Engine {

// Calls one engine callback of `behaviour`: marks it as the current owner (tasks started inside are
// bound to it) and logs an escaping exception as unhandled, so one faulty behaviour never ends the frame.
template <class F> void Runtime::Invoke(Behaviour& behaviour, F&& callback) {
    OwnerScope scope(&behaviour);
    ++_iterationDepth;
    try {
        callback();
    } catch (...) {
        Debug::LogUnhandled(std::current_exception(), &behaviour.GetGameObject());
    }
    --_iterationDepth;
}

} // namespace Engine
