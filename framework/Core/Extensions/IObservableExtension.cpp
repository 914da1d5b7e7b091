/*
 * Builds both click streams by adding one operator to the button's click observable: ThrottleFirst
 * to drop rapid repeats, First to end after one click.
 */
#include "framework/Core/Extensions/IObservableExtension.h"

namespace Ferrokit::Core::Extensions {

Rx::Observable<Rx::Unit> IObservableExtension::OnThrottledClickAsObservable(Engine::UI::Button& button, float throttleTime) {
    return button.OnClick().AsObservable().ThrottleFirst(throttleTime);
}

Rx::Observable<Rx::Unit> IObservableExtension::OnFirstClickAsObservable(Engine::UI::Button& button) {
    return button.OnClick().AsObservable().First();
}

} // namespace Ferrokit::Core::Extensions
