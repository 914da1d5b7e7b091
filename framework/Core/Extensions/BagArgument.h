#pragma once
#include "rx/CompositeDisposable.h"

#include <concepts>
#include <cstddef>
#include <memory>

namespace Ferrokit::Core::Extensions {

// The ways the extensions accept a subscription bag: by reference (a bag held as a member, never
// missing), or by raw or shared pointer, where null counts as a missing argument.
class BagArgument {
public:
    BagArgument() = delete;

    static Rx::CompositeDisposable* Resolve(Rx::CompositeDisposable& bag) { return &bag; }
    static Rx::CompositeDisposable* Resolve(Rx::CompositeDisposable* bag) { return bag; }
    static Rx::CompositeDisposable* Resolve(const std::shared_ptr<Rx::CompositeDisposable>& bag) { return bag.get(); }
    static Rx::CompositeDisposable* Resolve(std::nullptr_t) { return nullptr; }
};

template <class C>
concept BagLike = requires(C&& bag) {
    { BagArgument::Resolve(bag) } -> std::same_as<Rx::CompositeDisposable*>;
};

} // namespace Ferrokit::Core::Extensions
