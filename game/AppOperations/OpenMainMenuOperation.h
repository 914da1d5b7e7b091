#pragma once
#include "framework/Core/OperationsCore/OperationBase.h"

namespace Corvane::Tessaroid::AppOperations {

// Takes the player back to the main menu after a round. When levels wait behind the menu and the
// played level is gone, the next one loads under an opaque fade first.
class OpenMainMenuOperation : public Ferrokit::Core::OperationsCore::OperationBase<> {
public:
    Async::Task<void> Run() override;
};

} // namespace Corvane::Tessaroid::AppOperations
