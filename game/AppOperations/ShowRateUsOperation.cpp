/*
 * Opens the store page and returns a completed task, which doesn't tell whether the player rated.
 */
#include "game/AppOperations/ShowRateUsOperation.h"

#include "engine/system/OpenAddress.h"

namespace Corvane::Tessaroid::AppOperations {

Async::Task<void> ShowRateUsOperation::Run() {
    Engine::OpenAddress::Open(StorePageAddress());
    return Async::CompletedTask();
}

} // namespace Corvane::Tessaroid::AppOperations
