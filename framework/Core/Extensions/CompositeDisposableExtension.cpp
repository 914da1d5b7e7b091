#include "framework/Core/Extensions/CompositeDisposableExtension.h"

#include "framework/Core/Extensions/Exceptions.h"
#include "rx/FrameSources.h"

namespace Ferrokit::Core::Extensions {

void CompositeDisposableExtension::ClearBagWithDelay(Rx::CompositeDisposable* bag, float clearDelay) {
    if (bag == nullptr) throw ArgumentNullException("container");
    // The bag owns the timer, so the timer cannot fire after the bag is gone and the raw pointer
    // never dangles. A bag already disposed disposes the timer as it is added.
    bag->Add(Rx::Timer(clearDelay).Subscribe([bag] { bag->Clear(); }));
}

} // namespace Ferrokit::Core::Extensions
