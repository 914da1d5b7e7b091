#pragma once
#include "framework/Utilities/MBWithLog.h"

namespace Ferrokit::Core::ManagersCore {

template <class T = void> class Manager;

// The common base of everything the registry holds, spelt Manager<>. Its lifecycle hooks are the
// engine's; the UI manager derives from it directly and registers itself.
template <> class Manager<void> : public Utilities::MBWithLog {};

} // namespace Ferrokit::Core::ManagersCore
