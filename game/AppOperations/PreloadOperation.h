#pragma once
#include "framework/Core/OperationsCore/OperationBase.h"

namespace Corvane::Tessaroid::AppOperations {

// The start-up hook where preloading belongs; nothing needs preloading yet, so it completes at once.
class PreloadOperation : public Ferrokit::Core::OperationsCore::OperationBase<> {
public:
    Async::Task<void> Run() override { return Async::CompletedTask(); }
};

} // namespace Corvane::Tessaroid::AppOperations
