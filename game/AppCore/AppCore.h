#pragma once
#include "async/Task.h"
#include "framework/Utilities/MBWithLog.h"
#include "rx/ReactiveProperty.h"

namespace Corvane::Tessaroid::AppCore {

// Orders the start-up of the main scene: engine settings, preload, every manager registered, every
// system initialised, the level behind the menu when levels load there, then the main window.
class AppCore : public Ferrokit::Utilities::MBWithLog {
public:
    // Becomes true once, when everything the main menu needs is ready; never false again.
    static Rx::ReactiveProperty<bool>& AppInitialized();

    // Target frame rate 60; outside debug builds one pointer only and no log at all.
    static void SetAppParameters();

protected:
    void Start() override;

private:
    Async::Task<void> StartUp();
};

} // namespace Corvane::Tessaroid::AppCore
