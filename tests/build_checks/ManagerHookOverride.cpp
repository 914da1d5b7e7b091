// A manager that declares one of the engine's lifecycle hooks would hide the registration logic of
// its base. This file must not compile with OFFENDING_LINE=1 and must compile with OFFENDING_LINE=0.
#include "HookCheck.h"
#include "framework/Core/ManagersCore/Manager.h"

class MSample : public Ferrokit::Core::ManagersCore::Manager<MSample> {
protected:
#if OFFENDING_LINE
    void HOOK() override {}
#endif
    Async::Task<void> ManagerInitialization() override { return Async::CompletedTask(); }
};

int main() { return sizeof(MSample) > 0 ? 0 : 1; }
