#pragma once

namespace Rx {

// An item added to (or inserted into) a ReactiveCollection, with the index it now has.
template <class T>
struct CollectionAddEvent {
    int Index;
    T Value;

    friend bool operator==(const CollectionAddEvent&, const CollectionAddEvent&) = default;
};

// An item removed from a ReactiveCollection, with the index it had.
template <class T>
struct CollectionRemoveEvent {
    int Index;
    T Value;

    friend bool operator==(const CollectionRemoveEvent&, const CollectionRemoveEvent&) = default;
};

} // namespace Rx
