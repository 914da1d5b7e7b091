// A UI entity does not take over the engine's creation and disable callbacks: they bind
// it to the UI manager and clear its bags. It works through its seven hooks (OnCreation, ...).
// This file must not compile with OFFENDING_LINE=1 and must compile with OFFENDING_LINE=0.
#include "HookCheck.h"
#include "framework/Core/UI/UIEntity.h"

class UISample : public Ferrokit::Core::UI::UIEntity {
protected:
#if OFFENDING_LINE
    void HOOK() override {}
#endif

public:
    void OnShowBegin() override {}
};

int main() { return sizeof(UISample) > 0 ? 0 : 1; }
