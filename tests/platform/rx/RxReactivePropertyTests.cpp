/*
 * Checks when a reactive property notifies, and what observers see when one of them sets, leaves
 * or destroys it from inside a callback. Observers run synchronously within SetValue or Subscribe,
 * so a set made by an observer runs nested inside the one in progress. Tests write the calls into
 * a list and compare the exact order; where replays at subscription would get in the way, the list
 * is cleared first.
 */
#include "rx/CompositeDisposable.h"
#include "rx/ReactiveProperty.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Rx;

TEST(RxReactiveProperty, HandsTheCurrentValueToANewSubscriberInsideSubscribe) {
    ReactiveProperty<int> property{7};
    std::vector<int> seen;
    auto subscription = property.Subscribe([&](int value) { seen.push_back(value); });
    // No set came before this, so the 7 can only come from Subscribe itself.
    EXPECT_EQ(seen, (std::vector<int>{7}));
}

TEST(RxReactiveProperty, NotifiesOnlyWhenTheValueChanges) {
    ReactiveProperty<int> property{1};
    std::vector<int> seen;
    auto subscription = property.Subscribe([&](int value) { seen.push_back(value); });
    // The replay already gave 1, so this adds nothing, and neither does the second 2. The forced
    // call reports 3 although it is already stored.
    property.SetValue(1);
    property.SetValue(2);
    property = 2;
    property = 3;
    property.SetValueAndForceNotify(3);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 3}));
    EXPECT_EQ(property.Value(), 3);
}

TEST(RxReactiveProperty, ComparesValuesOfEveryKindTheGameStores) {
    ReactiveProperty<float> ratio{0.5f};
    // `flag` and `object` start from their defaults, false and null, so assigning those below is
    // no change.
    ReactiveProperty<bool> flag;
    ReactiveProperty<std::vector<int>> list{{1, 2}};
    auto shared = std::make_shared<std::string>("level");
    ReactiveProperty<std::shared_ptr<std::string>> object;

    int notifications = 0;
    CompositeDisposable bag;
    bag.Add(ratio.Subscribe([&] { ++notifications; }));
    bag.Add(flag.Subscribe([&] { ++notifications; }));
    bag.Add(list.Subscribe([&] { ++notifications; }));
    bag.Add(object.Subscribe([&] { ++notifications; }));
    EXPECT_EQ(notifications, 4);

    ratio = 0.5f;
    flag = false;
    // A new vector with equal elements is no change: contents are compared, not buffers.
    list = std::vector<int>{1, 2};
    object = nullptr;
    EXPECT_EQ(notifications, 4);

    ratio = 0.25f;
    flag = true;
    list = std::vector<int>{1, 2, 3};
    object = shared;
    // The same pointer again is no change, so this round adds four notifications, not five.
    object = shared;
    EXPECT_EQ(notifications, 8);
    EXPECT_EQ(object.Value(), shared);
    EXPECT_EQ(list.Value().size(), 3u);
}

// An observer that sets the property it observes: the nested notification goes out in full and
// nobody is handed the superseded value afterwards.
TEST(RxReactiveProperty, ANestedSetSupersedesTheNotificationInProgress) {
    ReactiveProperty<int> property{0};
    std::vector<std::string> journal;
    auto a = property.Subscribe([&](int value) {
        journal.push_back("a" + std::to_string(value));
        // The nested call carries 2 and does not recurse. When it returns, b has already had 2;
        // handing it 1 now would leave it with an outdated value.
        if (value == 1) property.SetValue(2);
        // Still the value this call was given, although the property moved on.
        if (value == 1) journal.push_back("a still " + std::to_string(value));
    });
    auto b = property.Subscribe([&](int value) { journal.push_back("b" + std::to_string(value)); });
    journal.clear();

    property.SetValue(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a1", "a2", "b2", "a still 1"}));
    EXPECT_EQ(property.Value(), 2);

    // Settled: later sets behave as usual.
    journal.clear();
    property.SetValue(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"a3", "b3"}));
}

// The nested value goes elsewhere: a container value handed to an observer up the stack stays
// intact (under AddressSanitizer, a freed buffer would show here).
TEST(RxReactiveProperty, AnObserverKeepsReadingItsValueWhileNestedSetsReplaceIt) {
    ReactiveProperty<std::vector<int>> property;
    std::vector<int> copiedAfterNestedSet;
    auto subscription = property.Subscribe([&](const std::vector<int>& value) {
        // The empty replay and the nested vectors of 100 and 200 elements fail this check, so only
        // {5} starts the nested sets.
        if (value.size() == 1) {
            property.SetValue(std::vector<int>(100, 9));
            property.SetValue(std::vector<int>(200, 8));
            copiedAfterNestedSet = value;
        }
    });
    property.SetValue({5});
    EXPECT_EQ(copiedAfterNestedSet, (std::vector<int>{5}));
    EXPECT_EQ(property.Value(), std::vector<int>(200, 8));
}

TEST(RxReactiveProperty, NestedNotificationsSkipObserversDisposedMeanwhile) {
    ReactiveProperty<int> property{0};
    std::vector<std::string> journal;
    DisposablePtr b;
    auto a = property.Subscribe([&](int value) {
        journal.push_back("a" + std::to_string(value));
        // `b` is still null while a is being subscribed; the replayed 0 stays out of this branch.
        if (value == 1) {
            b->Dispose();
            property.SetValue(2);
        }
    });
    b = property.Subscribe([&](int value) { journal.push_back("b" + std::to_string(value)); });
    auto c = property.Subscribe([&](int value) { journal.push_back("c" + std::to_string(value)); });
    journal.clear();

    property.SetValue(1);
    // c gets 2 but never 1, which the nested set superseded; b was disposed before its turn and
    // gets neither.
    EXPECT_EQ(journal, (std::vector<std::string>{"a1", "a2", "c2"}));
    EXPECT_EQ(property.ObserverCount(), 2);
}

TEST(RxReactiveProperty, DestroyedInsideANestedNotification) {
    auto property = std::make_unique<ReactiveProperty<std::vector<int>>>();
    std::vector<size_t> sizes;
    auto a = property->Subscribe([&](const std::vector<int>& value) {
        sizes.push_back(value.size());
        // Size 1 replaces the value, and size 50 destroys the property two notifications deep. b
        // still gets the 50 of the inner notification, but not the superseded 1 of the outer one.
        if (value.size() == 1) property->SetValue(std::vector<int>(50, 1));
        else if (value.size() == 50) property.reset();
    });
    auto b = property->Subscribe([&](const std::vector<int>& value) { sizes.push_back(value.size()); });
    sizes.clear();

    property->SetValue({1});
    EXPECT_EQ(property, nullptr);
    EXPECT_EQ(sizes, (std::vector<size_t>{1, 50, 50}));
    a->Dispose();
}

TEST(RxReactiveProperty, ASetFromInsideTheReplayReachesTheNewSubscriberAndTheOthers) {
    ReactiveProperty<int> property{0};
    std::vector<std::string> journal;
    auto a = property.Subscribe([&](int value) { journal.push_back("a" + std::to_string(value)); });
    auto b = property.Subscribe([&](int value) {
        journal.push_back("b" + std::to_string(value));
        // The new observer is already registered during its replay, so it gets 5 before Subscribe
        // returns, after a, which subscribed earlier. The check for 0 stops the recursion.
        if (value == 0) property.SetValue(5);
    });
    EXPECT_EQ(journal, (std::vector<std::string>{"a0", "b0", "a5", "b5"}));
    EXPECT_EQ(property.Value(), 5);
}

TEST(RxReactiveProperty, AsObservableReplaysAndStopsYieldingOnceThePropertyIsGone) {
    auto property = std::make_unique<ReactiveProperty<int>>(4);
    // The stream does not keep the property alive: a subscription made after the reset gets no
    // value, yet still returns a handle that can be disposed.
    Observable<int> stream = property->AsObservable();
    std::vector<int> seen;
    auto subscription = stream.Subscribe([&](int value) { seen.push_back(value); });
    property->SetValue(5);
    property.reset();
    auto late = stream.Subscribe([&](int value) { seen.push_back(value); });
    late->Dispose();
    subscription->Dispose();
    EXPECT_EQ(seen, (std::vector<int>{4, 5}));
}
