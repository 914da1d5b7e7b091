#include "rx/SourceCore.h"

namespace Rx {

SourceCore::~SourceCore() = default;

void SourceCore::Abandon(std::shared_ptr<SourceCore> core) {
    if (!core || core->_pins == 0) return; // the last reference goes with `core`
    SourceCore* raw = core.get();
    raw->_abandoned = std::move(core);
}

void SourceCore::ReleaseAbandoned(SourceCore& core) {
    std::shared_ptr<SourceCore> last = std::move(core._abandoned);
}

} // namespace Rx
