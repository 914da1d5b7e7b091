// Every source shares the same delivery rules; each rule is checked against each kind of source.
#include "rx/CompositeDisposable.h"
#include "rx/ReactiveCollection.h"
#include "rx/ReactiveCommand.h"
#include "rx/ReactiveProperty.h"
#include "rx/Subject.h"

#include "RxLogFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Rx;

namespace {

using Callback = std::function<void(int)>;

// The adapters give the different sources one interface, so a test is written once: Fire causes a
// notification, Subscribe returns the handle, and the two constants tell a test where a source
// differs.
struct SubjectSource {
    static constexpr bool kCountsObservers = true;
    static constexpr bool kReplays = false;
    Subject<int> Source;
    void Fire(int value) { Source.OnNext(value); }
    DisposablePtr Subscribe(Callback callback) { return Source.Subscribe(std::move(callback)); }
    int ObserverCount() const { return Source.ObserverCount(); }
};

struct CommandSource {
    static constexpr bool kCountsObservers = true;
    static constexpr bool kReplays = false;
    ReactiveCommand<int> Source;
    void Fire(int value) { Source.Execute(value); }
    DisposablePtr Subscribe(Callback callback) { return Source.Subscribe(std::move(callback)); }
    int ObserverCount() const { return Source.ObserverCount(); }
};

// Starts at 0 and stays silent when set to the value it already holds, so a test must fire a
// different value each time: 1, then 2.
struct PropertySource {
    static constexpr bool kCountsObservers = true;
    static constexpr bool kReplays = true;
    ReactiveProperty<int> Source{0};
    void Fire(int value) { Source.SetValue(value); }
    DisposablePtr Subscribe(Callback callback) { return Source.Subscribe(std::move(callback)); }
    int ObserverCount() const { return Source.ObserverCount(); }
};

struct CollectionSource {
    // There is no ObserverCount here, so a call to it must sit behind `if constexpr` on this
    // constant or the test will not compile.
    static constexpr bool kCountsObservers = false;
    static constexpr bool kReplays = false;
    ReactiveCollection<int> Source;
    void Fire(int value) { Source.Add(value); }
    DisposablePtr Subscribe(Callback callback) {
        // Reduces the event to its value; the index, which grows with each Add, stays out of the
        // journal.
        return Source.ObserveAdd().Subscribe([callback](const CollectionAddEvent<int>& added) { callback(added.Value); });
    }
};

// Observers write "<name><value>" into one journal, so order and omissions show in one comparison.
// The value a property hands to a new subscriber inside Subscribe is written "^<name><value>" and
// runs no reaction.
template <class Source>
class RxSourceLifetime : public RxTesting::RxLogFixture {
protected:
    RxSourceLifetime() : _source(std::make_unique<Source>()) {}

    DisposablePtr Watch(const std::string& name, std::function<void(int)> reaction = {}) {
        // Raised only while Subscribe runs, so a value arriving meanwhile is known to be a replay.
        // A reaction that calls Watch takes it from 0 to 1 and back.
        ++_subscribing;
        DisposablePtr subscription = _source->Subscribe([this, name, reaction](int value) {
            // Replays skip the reaction because Watch has not returned yet: a reaction such as
            // `self->Dispose()` would use a handle that is still null.
            if (_subscribing > 0) {
                _journal.push_back("^" + name + std::to_string(value));
                return;
            }
            // Written before the reaction, so the call is on record even if the reaction throws or
            // destroys the source.
            _journal.push_back(name + std::to_string(value));
            if (reaction) reaction(value);
        });
        --_subscribing;
        return subscription;
    }

    // The journal without replays.
    std::vector<std::string> Notified() const {
        std::vector<std::string> notified;
        for (const std::string& line : _journal)
            if (line.front() != '^') notified.push_back(line);
        return notified;
    }

    // Held by pointer so that a test can destroy it while subscriptions exist or a notification is
    // running.
    std::unique_ptr<Source> _source;
    std::vector<std::string> _journal;
    int _subscribing = 0;
};

using Sources = ::testing::Types<SubjectSource, CommandSource, PropertySource, CollectionSource>;
// Runs each test below once per source type. The tests need `this->` for fixture members because
// their base class depends on that type.
TYPED_TEST_SUITE(RxSourceLifetime, Sources);

using Lines = std::vector<std::string>;

TYPED_TEST(RxSourceLifetime, NotifiesInSubscriptionOrder) {
    auto a = this->Watch("a");
    auto b = this->Watch("b");
    auto c = this->Watch("c");
    this->_source->Fire(1);
    this->_source->Fire(2);
    EXPECT_EQ(this->Notified(), (Lines{"a1", "b1", "c1", "a2", "b2", "c2"}));
}

TYPED_TEST(RxSourceLifetime, AnObserverDisposingItselfIsNotCalledAgain) {
    DisposablePtr self;
    // Leaving in the middle of a pass must not make it skip b, the next in line.
    self = this->Watch("a", [&](int) { self->Dispose(); });
    auto b = this->Watch("b");
    this->_source->Fire(1);
    this->_source->Fire(2);
    EXPECT_EQ(this->Notified(), (Lines{"a1", "b1", "b2"}));
}

TYPED_TEST(RxSourceLifetime, AnObserverDisposedByAnEarlierOneIsSkippedInTheSameNotification) {
    DisposablePtr c;
    // c is disposed before its turn in the first pass. The second fire disposes it again, which
    // must do no harm.
    auto a = this->Watch("a", [&](int) { c->Dispose(); });
    auto b = this->Watch("b");
    c = this->Watch("c");
    this->_source->Fire(1);
    this->_source->Fire(2);
    EXPECT_EQ(this->Notified(), (Lines{"a1", "b1", "a2", "b2"}));
    if constexpr (TypeParam::kCountsObservers) {
        EXPECT_EQ(this->_source->ObserverCount(), 2);
    }
}

TYPED_TEST(RxSourceLifetime, ClearingTheBagFromAnObserverStopsEveryObserverInIt) {
    CompositeDisposable bag;
    bag.Add(this->Watch("a", [&](int) { bag.Clear(); }));
    bag.Add(this->Watch("b"));
    this->_source->Fire(1);
    // The bag can be filled again after Clear; c gets only the 2 fired after it joined.
    bag.Add(this->Watch("c"));
    this->_source->Fire(2);
    EXPECT_EQ(this->Notified(), (Lines{"a1", "c2"}));
}

TYPED_TEST(RxSourceLifetime, DestroyingTheBagFromAnObserverIsSafe) {
    auto bag = std::make_unique<CompositeDisposable>();
    // The bag disposes a and b as it goes, while a is still running; c, whose handle is kept
    // outside, goes on receiving.
    bag->Add(this->Watch("a", [&](int) { bag.reset(); }));
    bag->Add(this->Watch("b"));
    auto outside = this->Watch("c");
    this->_source->Fire(1);
    this->_source->Fire(2);
    EXPECT_EQ(bag, nullptr);
    EXPECT_EQ(this->Notified(), (Lines{"a1", "c1", "c2"}));
}

TYPED_TEST(RxSourceLifetime, DestroyingTheSourceFromAnObserverFinishesTheNotification) {
    // Unlike disposing a handle, destroying the source does not cut the pass short: b still gets
    // the 1.
    auto a = this->Watch("a", [&](int) { this->_source.reset(); });
    auto b = this->Watch("b");
    this->_source->Fire(1);
    EXPECT_EQ(this->_source, nullptr);
    EXPECT_EQ(this->Notified(), (Lines{"a1", "b1"}));
    // The subscriptions outlive their source.
    a->Dispose();
    b->Dispose();
}

TYPED_TEST(RxSourceLifetime, AnObserverAddedDuringANotificationStartsWithTheNextOne) {
    std::vector<DisposablePtr> added;
    auto a = this->Watch("a", [&](int value) {
        // The check limits this to one newcomer, whose handle is kept in a list that outlives the
        // callback.
        if (value == 1) added.push_back(this->Watch("d"));
    });
    auto b = this->Watch("b");
    this->_source->Fire(1);
    this->_source->Fire(2);
    if constexpr (TypeParam::kReplays) {
        // A property hands its current value to the newcomer at once, inside the notification.
        EXPECT_EQ(this->_journal, (Lines{"^a0", "^b0", "a1", "^d1", "b1", "a2", "b2", "d2"}));
    } else {
        EXPECT_EQ(this->_journal, (Lines{"a1", "b1", "a2", "b2", "d2"}));
    }
}

TYPED_TEST(RxSourceLifetime, SubscriptionsOutlivingTheirSourceDisposeSafely) {
    CompositeDisposable bag;
    bag.Add(this->Watch("a"));
    DisposablePtr single = this->Watch("b");
    this->_source.reset();
    // One handle is disposed directly and the other through the bag, both with the source already
    // gone.
    single->Dispose();
    bag.Clear();
    EXPECT_EQ(bag.Count(), 0);
}

TYPED_TEST(RxSourceLifetime, AnObserverExceptionIsLoggedAndTheOthersAreStillNotified) {
    // Throwing does not unsubscribe a, so it fails again on the second fire, which makes two
    // logged errors.
    auto a = this->Watch("a", [](int) { throw std::runtime_error("observer failed"); });
    auto b = this->Watch("b");
    this->_source->Fire(1);
    this->_source->Fire(2);
    EXPECT_EQ(this->Notified(), (Lines{"a1", "b1", "a2", "b2"}));
    EXPECT_EQ(this->Log().CountContaining(Engine::LogLevel::Error, "Unhandled exception"), 2);
    EXPECT_EQ(this->Log().CountContaining(Engine::LogLevel::Error, "observer failed"), 2);
}

} // namespace
