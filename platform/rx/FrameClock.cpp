/*
 * Forwards to the engine's runtime, time and player loop without keeping state, so each call takes
 * a fresh reading.
 */
#include "rx/FrameClock.h"

#include "engine/Runtime.h"
#include "engine/Time.h"

namespace Rx {

double FrameClock::GameTime() { return Engine::Runtime::Current().FrameTime(); }

double FrameClock::GameNow() { return Engine::Time::Now(); }

double FrameClock::RealTime() { return Engine::Time::RealtimeSinceStartup(); }

Engine::LoopSubscription FrameClock::Subscribe(Engine::LoopTiming timing, std::function<void()> callback) {
    return Engine::PlayerLoop::Subscribe(timing, std::move(callback));
}

} // namespace Rx
