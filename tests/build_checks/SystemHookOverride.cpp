// A system that declares one of the engine's hooks would hide the lifecycle of its base:
// it works through OnSystemEnable, OnSystemDisable and the OnSystem...Update operations. Every system
// class derives from BaseSystem, so a hook it owns stays closed below it.
// This file must not compile with OFFENDING_LINE=1 and must compile with OFFENDING_LINE=0.
#include "HookCheck.h"
#include "framework/Core/ECS/BaseSystem.h"

class CSSample : public Ferrokit::Core::ECS::BaseSystem {
protected:
#if OFFENDING_LINE
    void HOOK() override {}
#endif
    void OnSystemUpdate() override {}
};

int main() { return sizeof(CSSample) > 0 ? 0 : 1; }
