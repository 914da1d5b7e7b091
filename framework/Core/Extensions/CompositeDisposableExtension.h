#pragma once
#include "framework/Core/Extensions/BagArgument.h"
#include "rx/CompositeDisposable.h"

namespace Ferrokit::Core::Extensions {

class CompositeDisposableExtension {
public:
    CompositeDisposableExtension() = delete;

    // Clears `container` once `clearDelay` seconds of game time have passed. The pending clear is
    // itself a subscription in the bag, so clearing, disposing or destroying the bag before then
    // cancels it. Bags are passed by reference, raw pointer or shared pointer.
    //
    // Throws ArgumentNullException naming "container" for a null bag. Requires a running engine.
    template <BagLike Container>
    static void ClearWithDelay(Container&& container, float clearDelay) {
        ClearBagWithDelay(BagArgument::Resolve(container), clearDelay);
    }

private:
    static void ClearBagWithDelay(Rx::CompositeDisposable* bag, float clearDelay);
};

} // namespace Ferrokit::Core::Extensions
