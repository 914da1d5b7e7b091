#pragma once
#include "rx/IDisposable.h"
#include "rx/IObserver.h"

#include "engine/PlayerLoop.h"

#include <cstdint>
#include <memory>

namespace Rx {

// Emits 0, 1, 2... at every occurrence of a loop timing, counting from the subscription, until
// disposed. Owned by its frame callback like LoopTimer.
class LoopTicker final : public IDisposable {
public:
    // Requires a live runtime.
    static DisposablePtr Start(ObserverPtr<int64_t> observer, Engine::LoopTiming timing);

    explicit LoopTicker(ObserverPtr<int64_t> observer) : _observer(std::move(observer)) {}
    LoopTicker(const LoopTicker&) = delete;
    LoopTicker& operator=(const LoopTicker&) = delete;

    void Dispose() override;

private:
    // False once disposed.
    bool Tick();

    ObserverPtr<int64_t> _observer;
    int64_t _count = 0;
    Engine::LoopSubscription _loop;
};

} // namespace Rx
