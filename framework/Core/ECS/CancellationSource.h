#pragma once
#include "framework/Core/ECS/CancellationToken.h"

#include <memory>

namespace Ferrokit::Core::ECS {

// Hands out tokens that all observe one cancellation request. The shared flag outlives the source,
// so a token held by a suspended task stays readable after the source is released.
class CancellationSource {
public:
    CancellationSource() : _cancelled(std::make_shared<bool>(false)) {}

    CancellationToken Token() const { return CancellationToken(_cancelled); }
    void Cancel() { *_cancelled = true; }
    bool IsCancellationRequested() const { return *_cancelled; }

private:
    std::shared_ptr<bool> _cancelled;
};

} // namespace Ferrokit::Core::ECS
