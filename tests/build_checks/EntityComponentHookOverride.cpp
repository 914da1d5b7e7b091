// An entity component that declares one of the engine's hooks would break the bookkeeping of its
// entity: it works through OnComponentCreation, OnComponentEnable and OnComponentDisable.
// This file must not compile with OFFENDING_LINE=1 and must compile with OFFENDING_LINE=0.
#include "HookCheck.h"
#include "framework/Core/ECS/EntityComponent.h"

class CSample : public Ferrokit::Core::ECS::EntityComponent<CSample> {
protected:
#if OFFENDING_LINE
    void HOOK() override {}
#endif
    void OnComponentEnable() override {}
};

int main() { return sizeof(CSample) > 0 ? 0 : 1; }
