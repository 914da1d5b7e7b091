#pragma once
#include "rx/Observable.h"
#include "rx/Unit.h"

#include "engine/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>

// Streams on the engine's frame clock. Subscribing requires a live runtime; disposing the
// subscription stops the stream. Game time is scaled by the time scale, real time is not.
namespace Rx {

// 0 at the first Update timing at which `seconds` of game time have passed since the subscription,
// then completion.
Observable<int64_t> Timer(double seconds);
// Like Timer, on real time since start-up.
Observable<int64_t> TimerRealtime(double seconds);
// 0, 1, 2... each time another `seconds` of game time have passed since the subscription, checked
// at Update timing; a frame spanning several periods delivers one value per period. A period of
// zero or less means every Update.
Observable<int64_t> Interval(double seconds);

// 0, 1, 2... at every occurrence of the timing, counting from the subscription.
Observable<int64_t> EveryUpdate();
Observable<int64_t> EveryFixedUpdate();
Observable<int64_t> EveryLateUpdate();
Observable<int64_t> EveryEndOfFrame();

// A routine run as a stream: each subscription makes a routine, runs its first step at once and one
// step per frame at Update timing; Unit and completion when it ends, the error if a step throws.
// Disposing stops it.
Observable<Unit> FromRoutine(std::function<std::unique_ptr<Engine::IRoutine>()> makeRoutine);

} // namespace Rx
