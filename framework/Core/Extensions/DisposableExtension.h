#pragma once
#include "framework/Core/Extensions/BagArgument.h"
#include "framework/Core/Extensions/Exceptions.h"
#include "rx/CompositeDisposable.h"
#include "rx/IDisposable.h"

#include <array>
#include <concepts>
#include <memory>

namespace Ferrokit::Core::Extensions {

class DisposableExtension {
public:
    DisposableExtension() = delete;

    // Adds `disposable` to `container`, then to each additional container in order, and returns it
    // with its own type. Bags are passed by reference, raw pointer or shared pointer.
    //
    // Throws ArgumentNullException naming "disposable", "container" or "additionalContainers" for a
    // null argument; the arguments are all checked first, so a failed call adds to no bag.
    template <std::derived_from<Rx::IDisposable> D, BagLike Container, BagLike... Additional>
    static std::shared_ptr<D> AddTo(std::shared_ptr<D> disposable, Container&& container, Additional&&... additionalContainers) {
        if (!disposable) throw ArgumentNullException("disposable");
        Rx::CompositeDisposable* first = BagArgument::Resolve(container);
        if (first == nullptr) throw ArgumentNullException("container");
        const std::array<Rx::CompositeDisposable*, sizeof...(Additional)> others{BagArgument::Resolve(additionalContainers)...};
        for (Rx::CompositeDisposable* bag : others)
            if (bag == nullptr) throw ArgumentNullException("additionalContainers");

        first->Add(disposable);
        for (Rx::CompositeDisposable* bag : others) bag->Add(disposable);
        return disposable;
    }
};

} // namespace Ferrokit::Core::Extensions
