/*
 * Sends a rising count to one observer from a frame-clock callback that shares ownership of the
 * ticker until it is disposed.
 */
#include "rx/LoopTicker.h"

#include "rx/FrameClock.h"

#include "engine/Log.h"

namespace Rx {

DisposablePtr LoopTicker::Start(ObserverPtr<int64_t> observer, Engine::LoopTiming timing) {
    auto ticker = std::make_shared<LoopTicker>(std::move(observer));
    ticker->_loop = FrameClock::Subscribe(timing, [self = ticker]() mutable {
        std::shared_ptr<LoopTicker> keep = self;
        if (!keep->Tick()) self.reset();
    });
    return ticker;
}

void LoopTicker::Dispose() {
    _loop.Dispose();
    ObserverPtr<int64_t> released = std::move(_observer);
}

bool LoopTicker::Tick() {
    ObserverPtr<int64_t> observer = _observer;
    if (!observer) return false;
    try {
        // The count moves on before the observer runs, so a value whose delivery throws is logged
        // and not sent again.
        observer->OnNext(_count++);
    } catch (...) {
        Engine::Debug::LogUnhandled(std::current_exception());
    }
    return _observer != nullptr;
}

} // namespace Rx
