#pragma once
// Shared by the hook checks. A check file derives a sample class from a framework base and, with
// OFFENDING_LINE=1, declares the engine hook HOOK on it, which must not compile. Its control
// (OFFENDING_LINE=0) must compile, and it declares every hook of the check, listed in PLAIN_HOOKS
// as HOOK_OVERRIDE(name)..., on a plain engine behaviour: each of them is a hook a behaviour may
// declare, so a rejection has no cause but the framework's base.
#include "engine/Behaviour.h"

#define HOOK_OVERRIDE(name) \
    void name() override {}

#ifdef PLAIN_HOOKS
class PlainBehaviour : public Engine::Behaviour {
protected:
    PLAIN_HOOKS
};
#endif
