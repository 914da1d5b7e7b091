/*
 * Checks a delayed clear of a disposable bag: the call puts a timer into the bag itself, and when
 * the delay has passed the bag is emptied. Because the timer is an ordinary member of the bag,
 * clearing or destroying the bag earlier also cancels it. Simulated time is advanced by hand, and
 * counters show when the subscriptions are disposed.
 */
#include "framework/Core/Extensions/CompositeDisposableExtension.h"
#include "framework/Core/Extensions/Exceptions.h"

#include "rx/CompositeDisposable.h"
#include "rx/Disposable.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace UtilitiesTests {
namespace {

using Ferrokit::Core::Extensions::ArgumentNullException;
using Ferrokit::Core::Extensions::CompositeDisposableExtension;

class UtilitiesClearWithDelay : public Testing::HeadlessFixture {
protected:
    // A subscription that counts its disposals into `counter`.
    static Rx::DisposablePtr Counting(int& counter) {
        return Rx::Disposable::Create([&counter] { ++counter; });
    }

    void TearDown() override {
        // Applies to each test here: an error logged while a timer ran would fail the test even if
        // its own checks passed. The log is read before the base class tears down.
        EXPECT_TRUE(Log().EntriesAt(Engine::LogLevel::Error).empty());
        HeadlessFixture::TearDown();
    }
};

TEST_F(UtilitiesClearWithDelay, ClearsOnceTheDelayHasPassedAndOnlyOnce) {
    Rx::CompositeDisposable bag;
    int first = 0;
    int second = 0;
    bag.Add(Counting(first));
    bag.Add(Counting(second));

    CompositeDisposableExtension::ClearWithDelay(bag, 1.0f);
    AdvanceSeconds(0.9);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(bag.Count(), 3); // the two subscriptions and the pending clear

    // Brings the total to 1.1 s, just past the delay of 1 s.
    AdvanceSeconds(0.2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(bag.Count(), 0);

    // The bag stays usable and the timer does not come back.
    int later = 0;
    bag.Add(Counting(later));
    // Long enough for a repeating timer to fire again, which would dispose the new subscription.
    AdvanceSeconds(3.0);
    EXPECT_EQ(later, 0);
    EXPECT_FALSE(bag.IsDisposed());
}

TEST_F(UtilitiesClearWithDelay, ClearingTheBagFirstCancelsThePendingClear) {
    Rx::CompositeDisposable bag;
    int early = 0;
    bag.Add(Counting(early));
    CompositeDisposableExtension::ClearWithDelay(&bag, 1.0f);

    AdvanceSeconds(0.5);
    // This removes the pending timer together with the subscription, half a second before it was
    // due.
    bag.Clear();
    EXPECT_EQ(early, 1);

    int added = 0;
    bag.Add(Counting(added));
    AdvanceSeconds(2.0);
    EXPECT_EQ(added, 0);
    // Only the subscription added after the clear is left. A surviving timer would have emptied
    // the bag at 1 s.
    EXPECT_EQ(bag.Count(), 1);
}

TEST_F(UtilitiesClearWithDelay, ABagGoneBeforeTheDelayIsNeverTouched) {
    auto destroyed = std::make_shared<Rx::CompositeDisposable>();
    int inDestroyed = 0;
    destroyed->Add(Counting(inDestroyed));
    CompositeDisposableExtension::ClearWithDelay(destroyed, 1.0f);
    // Drops the last owner. If the pending clear held a shared pointer of its own, the bag would
    // live on and the counter would still be 0.
    destroyed.reset();
    EXPECT_EQ(inDestroyed, 1);

    // A disposed bag refuses the timer at once.
    Rx::CompositeDisposable disposed;
    disposed.Dispose();
    CompositeDisposableExtension::ClearWithDelay(disposed, 1.0f);
    // The count stays 0, so no timer is left waiting in a bag that has already been disposed.
    EXPECT_EQ(disposed.Count(), 0);

    // Passes the moment when both clears would have been due; TearDown then checks that no error
    // was logged.
    AdvanceSeconds(2.0);
}

TEST_F(UtilitiesClearWithDelay, AMissingBagIsNamed) {
    std::shared_ptr<Rx::CompositeDisposable> missing;
    try {
        CompositeDisposableExtension::ClearWithDelay(missing, 1.0f);
        ADD_FAILURE() << "no failure for a missing bag";
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "container");
    }
}

} // namespace
} // namespace UtilitiesTests
