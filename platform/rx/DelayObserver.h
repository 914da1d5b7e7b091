#pragma once
#include "rx/FrameClock.h"
#include "rx/IDisposable.h"
#include "rx/IObserver.h"
#include "rx/SingleAssignmentDisposable.h"

#include "engine/Log.h"

#include <deque>
#include <memory>
#include <optional>
#include <utility>

namespace Rx {

// Re-emits each value `seconds` of game time after it arrived, at the first Update timing at which
// it is due; completion is delayed the same way, an error is passed on at once. It is also the
// handle of the subscription it makes.
//
// While values are pending, the frame callback owns this observer, so they are delivered even if
// the upstream source is gone meanwhile; the callback lets go as soon as nothing is pending.
template <class T>
class DelayObserver final : public IObserver<T>, public IDisposable, public std::enable_shared_from_this<DelayObserver<T>> {
public:
    DelayObserver(ObserverPtr<T> downstream, double seconds) : _downstream(std::move(downstream)), _seconds(seconds) {}

    void SetUpstream(DisposablePtr upstream) { _upstream.Set(std::move(upstream)); }

    void OnNext(const T& value) override {
        if (_stopped) return;
        Enqueue(std::optional<T>(value));
    }

    void OnError(std::exception_ptr error) override {
        if (_stopped) return;
        _stopped = true;
        ObserverPtr<T> downstream = std::move(_downstream);
        Cancel();
        if (downstream) downstream->OnError(error);
    }

    void OnCompleted() override {
        if (_stopped) return;
        _stopped = true;
        Enqueue(std::nullopt);
    }

    void Dispose() override {
        _stopped = true;
        ObserverPtr<T> downstream = std::move(_downstream);
        Cancel();
    }

private:
    struct Pending {
        double DueTime;
        std::optional<T> Value; // empty: the completion
    };

    void Enqueue(std::optional<T> value) {
        _queue.push_back({FrameClock::GameTime() + _seconds, std::move(value)});
        if (_tick.IsActive()) return;
        _tick = FrameClock::Subscribe(Engine::LoopTiming::Update, [self = this->shared_from_this()]() mutable {
            // The last owner may be this callback: keep the observer alive to the end of the call,
            // and drop it here rather than wherever the engine later releases the callback.
            std::shared_ptr<DelayObserver> keep = self;
            if (!keep->Tick()) self.reset();
        });
    }

    // Delivers what is due; false once nothing is pending.
    bool Tick() {
        ObserverPtr<T> downstream = _downstream;
        const double now = FrameClock::GameTime();
        // Bounded by the entries present now: a zero delay fed back from downstream waits a frame.
        for (size_t budget = _queue.size(); budget > 0 && !_queue.empty() && downstream; --budget) {
            if (!FrameClock::IsDue(now, _queue.front().DueTime)) break;
            std::optional<T> value = std::move(_queue.front().Value);
            _queue.pop_front();
            if (!value) {
                _downstream = nullptr;
                Cancel();
                try {
                    downstream->OnCompleted();
                } catch (...) {
                    Engine::Debug::LogUnhandled(std::current_exception());
                }
                return false;
            }
            try {
                downstream->OnNext(*value);
            } catch (...) {
                Engine::Debug::LogUnhandled(std::current_exception());
            }
            // Disposed meanwhile: Cancel emptied the queue and the downstream.
            if (!_downstream) break;
        }
        if (!_queue.empty() && _downstream) return true;
        _tick.Dispose();
        return false;
    }

    void Cancel() {
        _upstream.Dispose();
        _tick.Dispose();
        _queue.clear();
    }

    ObserverPtr<T> _downstream;
    double _seconds;
    SingleAssignmentDisposable _upstream;
    std::deque<Pending> _queue;
    Engine::LoopSubscription _tick;
    bool _stopped = false;
};

} // namespace Rx
