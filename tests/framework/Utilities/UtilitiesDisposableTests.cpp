/*
 * Checks a helper that adds one disposable to several bags in a single call and returns it for
 * further use. Bags may be given by reference, shared pointer or raw pointer, and a missing
 * argument is reported by parameter name. Counting disposables show that an item shared by several
 * bags is released once, and the bag counts show that a failed call changes nothing.
 */
#include "framework/Core/Extensions/DisposableExtension.h"
#include "framework/Core/Extensions/Exceptions.h"

#include "rx/CompositeDisposable.h"
#include "rx/Disposable.h"
#include "rx/SerialDisposable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

namespace UtilitiesTests {
namespace {

using Ferrokit::Core::Extensions::ArgumentNullException;
using Ferrokit::Core::Extensions::DisposableExtension;

// A disposable that counts how often it is disposed.
struct Counted {
    int Disposals = 0;
    // The callback captures this, so the Counted object must stay in place and alive for as long
    // as the disposable can still be disposed.
    Rx::DisposablePtr Make() {
        return Rx::Disposable::Create([this] { ++Disposals; });
    }
};

TEST(UtilitiesAddTo, AddsToEveryBagAndReturnsTheSameDisposable) {
    Counted counted;
    Rx::CompositeDisposable member;
    auto shared = std::make_shared<Rx::CompositeDisposable>();
    Rx::CompositeDisposable byPointer;

    Rx::DisposablePtr subscription = counted.Make();
    // Mixes the three ways of passing a bag in one call, the first as the container and the others
    // as additional ones.
    Rx::DisposablePtr returned = DisposableExtension::AddTo(subscription, member, shared, &byPointer);
    EXPECT_EQ(returned, subscription);
    EXPECT_EQ(member.Count(), 1);
    EXPECT_EQ(shared->Count(), 1);
    EXPECT_EQ(byPointer.Count(), 1);

    // Whichever bag is cleared first releases it.
    shared->Clear();
    EXPECT_EQ(counted.Disposals, 1);
    // The other bags still hold the item after the first clear. Disposing it again has no effect,
    // so the counter stays at 1.
    member.Clear();
    EXPECT_EQ(counted.Disposals, 1);
}

TEST(UtilitiesAddTo, KeepsTheDisposableType) {
    Rx::CompositeDisposable bag;
    auto serial = std::make_shared<Rx::SerialDisposable>();
    auto returned = DisposableExtension::AddTo(serial, bag);
    // Checked at compile time: the result keeps the derived type, so Set can be called on it below
    // without a cast.
    static_assert(std::is_same_v<decltype(returned), std::shared_ptr<Rx::SerialDisposable>>);
    EXPECT_EQ(returned, serial);

    Counted counted;
    returned->Set(counted.Make());
    // Disposal passes through two levels, from the bag to the serial disposable and from there to
    // the one it holds.
    bag.Dispose();
    EXPECT_EQ(counted.Disposals, 1);
}

TEST(UtilitiesAddTo, MissingArgumentsAreNamedAndNothingIsAdded) {
    Counted counted;
    Rx::CompositeDisposable bag;
    Rx::CompositeDisposable other;
    std::shared_ptr<Rx::CompositeDisposable> missingBag;
    Rx::CompositeDisposable* missingPointer = nullptr;

    // Runs a call that has to throw, then compares the parameter name and the full message. Both
    // bags are checked after every call, so an item left behind by a failed call is noticed at
    // once.
    auto expectMissing = [&](auto&& call, const std::string& parameter) {
        try {
            call();
            ADD_FAILURE() << "no failure for a missing " << parameter;
        } catch (const ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), parameter);
            EXPECT_EQ(std::string(e.what()), "Value cannot be null. (Parameter '" + parameter + "')");
        }
        EXPECT_EQ(bag.Count(), 0) << parameter;
        EXPECT_EQ(other.Count(), 0) << parameter;
    };

    expectMissing([&] { DisposableExtension::AddTo(Rx::DisposablePtr(), bag); }, "disposable");
    // A valid bag follows the missing one and must stay empty too.
    expectMissing([&] { DisposableExtension::AddTo(counted.Make(), missingBag, bag); }, "container");
    expectMissing([&] { DisposableExtension::AddTo(counted.Make(), missingPointer); }, "container");
    // A literal nullptr has a type of its own, so this checks that it is accepted as an argument
    // and reported like a typed null pointer.
    expectMissing([&] { DisposableExtension::AddTo(counted.Make(), nullptr); }, "container");
    // The missing bag comes last, after two valid ones. Both stay empty, which means that all
    // arguments are checked before the first add.
    expectMissing([&] { DisposableExtension::AddTo(counted.Make(), bag, other, missingBag); }, "additionalContainers");
    // Missing-argument failures are invalid-argument failures.
    EXPECT_THROW(DisposableExtension::AddTo(Rx::DisposablePtr(), bag), std::invalid_argument);
}

} // namespace
} // namespace UtilitiesTests
