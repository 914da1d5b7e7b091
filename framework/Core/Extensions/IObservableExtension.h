#pragma once
#include "engine/ui/Button.h"
#include "rx/Observable.h"
#include "rx/Unit.h"

namespace Ferrokit::Core::Extensions {

// Click streams of the engine's buttons.
class IObservableExtension {
public:
    IObservableExtension() = delete;

    // The button's clicks, a click passing only if none passed during the preceding `throttleTime`
    // seconds of game time: the first click of a burst goes through, the rest of the burst is dropped.
    static Rx::Observable<Rx::Unit> OnThrottledClickAsObservable(Engine::UI::Button& button, float throttleTime);
    // The button's first click, after which the stream completes.
    static Rx::Observable<Rx::Unit> OnFirstClickAsObservable(Engine::UI::Button& button);
};

} // namespace Ferrokit::Core::Extensions
