/*
 * Checks what a reactive collection reports for each kind of change, and in which order. The
 * fixture subscribes to the add, remove, count and reset streams at construction; a test then
 * changes the list and compares the journal with the exact sequence expected. A separate test
 * destroys the collection from one of its own observers.
 */
#include "rx/ReactiveCollection.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Rx;

namespace {

// Writes every stream of a collection into one journal, so the order across streams shows.
class RxReactiveCollection : public ::testing::Test {
protected:
    // Subscribing adds nothing to the journal, so it starts with the first change a test makes.
    RxReactiveCollection() {
        _bag.push_back(_items.ObserveAdd().Subscribe([this](const CollectionAddEvent<std::string>& added) {
            _journal.push_back("add " + std::to_string(added.Index) + " " + added.Value);
        }));
        _bag.push_back(_items.ObserveRemove().Subscribe([this](const CollectionRemoveEvent<std::string>& removed) {
            _journal.push_back("remove " + std::to_string(removed.Index) + " " + removed.Value);
        }));
        _bag.push_back(_items.ObserveCountChanged().Subscribe(
            [this](int count) { _journal.push_back("count " + std::to_string(count)); }));
        _bag.push_back(_items.ObserveReset().Subscribe([this] { _journal.push_back("reset"); }));
    }

    std::vector<std::string> Contents() const { return {_items.begin(), _items.end()}; }

    ReactiveCollection<std::string> _items;
    std::vector<std::string> _journal;
    std::vector<DisposablePtr> _bag;
};

using Lines = std::vector<std::string>;

} // namespace

TEST_F(RxReactiveCollection, ReportsAdditionsAndRemovalsWithTheirIndexThenTheCount) {
    _items.Add("red");
    _items.Add("blue");
    _items.Insert(1, "green");
    EXPECT_EQ(Contents(), (Lines{"red", "green", "blue"}));
    EXPECT_TRUE(_items.Remove("blue"));
    // An absent value reports nothing, not even an unchanged count.
    EXPECT_FALSE(_items.Remove("pink"));
    _items.RemoveAt(0);
    // Indices are positions at the time of the change: blue is added at 1, pushed to 2 by the
    // insertion and removed from there.
    EXPECT_EQ(_journal, (Lines{"add 0 red", "count 1", "add 1 blue", "count 2", "add 1 green", "count 3",
                               "remove 2 blue", "count 2", "remove 0 red", "count 1"}));
    EXPECT_EQ(_items.Count(), 1);
    EXPECT_EQ(_items[0], "green");
}

TEST_F(RxReactiveCollection, ClearReportsAResetAndTheCountOnlyIfItChanged) {
    _items.Clear();
    _items.Add("red");
    // Limits the comparison to clearing a one-item list, which reports the reset before the count
    // and no single removal.
    _journal.clear();
    _items.Clear();
    EXPECT_EQ(_journal, (Lines{"reset", "count 0"}));
    EXPECT_TRUE(_items.IsEmpty());
}

TEST_F(RxReactiveCollection, TheCountIsNotReplayedToANewSubscriber) {
    _items.Add("red");
    std::vector<int> counts;
    auto subscription = _items.ObserveCountChanged().Subscribe([&](int count) { counts.push_back(count); });
    // Unlike a property, the count stream is silent at subscription; the first number seen is the
    // 2 after the next change.
    EXPECT_TRUE(counts.empty());
    _items.Add("blue");
    EXPECT_EQ(counts, (std::vector<int>{2}));
}

TEST_F(RxReactiveCollection, IndicesOutsideTheListThrowAndChangeNothing) {
    _items.Add("red");
    _journal.clear();
    // With one item, only index 0 can be removed, and an insertion at 2 would leave a gap.
    EXPECT_THROW(_items.RemoveAt(1), std::out_of_range);
    EXPECT_THROW(_items.RemoveAt(-1), std::out_of_range);
    EXPECT_THROW(_items.Insert(2, "blue"), std::out_of_range);
    EXPECT_TRUE(_journal.empty());
    EXPECT_EQ(Contents(), (Lines{"red"}));
}

TEST(RxReactiveCollectionLifetime, DestroyedByAnAddObserverStillReportsTheCount) {
    auto items = std::make_unique<ReactiveCollection<int>>();
    std::vector<int> counts;
    // Destroys the collection inside its own Add, between the add report and the count report. The
    // count 1 must still go out, so that report cannot rely on the collection object being alive.
    auto added = items->ObserveAdd().Subscribe([&] { items.reset(); });
    auto counted = items->ObserveCountChanged().Subscribe([&](int count) { counts.push_back(count); });
    items->Add(3);
    EXPECT_EQ(items, nullptr);
    EXPECT_EQ(counts, (std::vector<int>{1}));
    added->Dispose();
}
