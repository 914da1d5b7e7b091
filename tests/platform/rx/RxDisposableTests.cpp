/*
 * Pins down when the Rx disposables run their clean-up. Most tests hand out disposables that write
 * a name into a journal, then compare it with the expected order. Between them they cover the
 * plain disposable, the bag that holds many, the serial one that swaps its content and the one
 * that takes a single assignment. A shared rule is that whatever is added to a holder already
 * disposed is disposed at once.
 */
#include "rx/CompositeDisposable.h"
#include "rx/Disposable.h"
#include "rx/SerialDisposable.h"
#include "rx/SingleAssignmentDisposable.h"

#include "RxLogFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Rx;

namespace {

// A disposable that appends its name to a shared journal when disposed.
DisposablePtr Named(std::vector<std::string>& journal, std::string name) {
    // The journal is held by reference and the name by value. A journal must therefore outlive its
    // disposables, which is why tests declare it before the bag.
    return Disposable::Create([&journal, name] { journal.push_back(name); });
}

} // namespace

TEST(RxDisposable, CreateRunsItsActionOnceEvenWhenDisposedFromWithinIt) {
    int runs = 0;
    // Declared before it is assigned so that the action can refer to the very disposable that runs
    // it.
    DisposablePtr disposable;
    disposable = Disposable::Create([&] {
        ++runs;
        // The disposable has to count as disposed before its action runs; otherwise this call
        // would recurse without end.
        disposable->Dispose();
    });
    disposable->Dispose();
    disposable->Dispose();
    EXPECT_EQ(runs, 1);
    Disposable::Empty()->Dispose();
}

TEST(RxCompositeDisposable, ClearDisposesInOrderAndTheBagStaysUsable) {
    std::vector<std::string> journal;
    CompositeDisposable bag;
    bag.Add(Named(journal, "a"));
    bag.Add(Named(journal, "b"));
    // A null is ignored and not counted, so the count stays at 2.
    bag.Add(nullptr);
    EXPECT_EQ(bag.Count(), 2);

    bag.Clear();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(bag.Count(), 0);
    EXPECT_FALSE(bag.IsDisposed());

    bag.Add(Named(journal, "c"));
    // Still two entries: after Clear the bag keeps new items, unlike after Dispose.
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_EQ(bag.Count(), 1);
    bag.Clear();
    EXPECT_EQ(journal.back(), "c");
}

TEST(RxCompositeDisposable, AfterDisposeEveryAddIsDisposedAtOnce) {
    std::vector<std::string> journal;
    CompositeDisposable bag;
    bag.Add(Named(journal, "a"));
    bag.Dispose();
    EXPECT_TRUE(bag.IsDisposed());
    bag.Add(Named(journal, "late"));
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "late"}));
    EXPECT_EQ(bag.Count(), 0);
}

TEST(RxCompositeDisposable, RemoveDisposesOnlyThatItem) {
    std::vector<std::string> journal;
    CompositeDisposable bag;
    DisposablePtr a = Named(journal, "a");
    bag.Add(a);
    bag.Add(Named(journal, "b"));
    EXPECT_TRUE(bag.Remove(a));
    // The item has already left the bag, so the second call finds nothing and doesn't dispose it
    // again.
    EXPECT_FALSE(bag.Remove(a));
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
    EXPECT_EQ(bag.Count(), 1);
}

TEST(RxCompositeDisposable, DestroyingTheBagDisposesItsContents) {
    std::vector<std::string> journal;
    {
        // The inner scope ends the bag's life while the journal is still there to be read.
        CompositeDisposable bag;
        bag.Add(Named(journal, "a"));
        bag.Add(Named(journal, "b"));
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
}

// Items call back into the bag that is disposing them. The bag is held by a unique_ptr so that one
// of them can even destroy it.
TEST(RxCompositeDisposable, ItemsMayClearRefillOrDestroyTheBagWhileItIsCleared) {
    std::vector<std::string> journal;
    auto bag = std::make_unique<CompositeDisposable>();
    bag->Add(Disposable::Create([&] {
        journal.push_back("clears");
        bag->Clear();
        // An item added during a clear must survive that clear, so "refill" isn't in the journal
        // until the next one.
        bag->Add(Named(journal, "refill"));
    }));
    bag->Add(Named(journal, "second"));
    bag->Clear();
    // The item added during the clear belongs to the bag's next life.
    EXPECT_EQ(journal, (std::vector<std::string>{"clears", "second"}));
    EXPECT_EQ(bag->Count(), 1);

    bag->Add(Disposable::Create([&] {
        journal.push_back("destroys");
        // The bag dies while its own Clear is still running, so Clear may not touch the bag's
        // members afterwards. "after" must be disposed all the same.
        bag.reset();
    }));
    bag->Add(Named(journal, "after"));
    bag->Clear();
    EXPECT_EQ(bag, nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"clears", "second", "refill", "destroys", "after"}));
}

using RxCompositeDisposableLog = RxTesting::RxLogFixture;

// An exception from one item must not leave Clear or stop the loop. It turns up in the log as a
// single error with the exception's text.
TEST_F(RxCompositeDisposableLog, AThrowingItemIsLoggedAndTheRestAreStillDisposed) {
    std::vector<std::string> journal;
    CompositeDisposable bag;
    bag.Add(Disposable::Create([] { throw std::runtime_error("clean-up failed"); }));
    bag.Add(Named(journal, "b"));
    bag.Clear();
    EXPECT_EQ(journal, (std::vector<std::string>{"b"}));
    EXPECT_EQ(Log().CountContaining(Engine::LogLevel::Error, "clean-up failed"), 1);
}

TEST(RxSerialDisposable, SettingDisposesThePreviousAndDisposeRetiresIt) {
    std::vector<std::string> journal;
    SerialDisposable serial;
    serial.Set(Named(journal, "a"));
    serial.Set(Named(journal, "b"));
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
    serial.Dispose();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
    serial.Set(Named(journal, "late"));
    EXPECT_EQ(journal.back(), "late");
    // After Dispose the holder keeps nothing: the late item is disposed on arrival instead of
    // being stored.
    EXPECT_EQ(serial.Get(), nullptr);
}

TEST(RxSingleAssignmentDisposable, AssignmentAfterDisposeIsDisposedAtOnce) {
    std::vector<std::string> journal;
    SingleAssignmentDisposable single;
    single.Dispose();
    single.Set(Named(journal, "late"));
    EXPECT_EQ(journal, (std::vector<std::string>{"late"}));
    // The late item used up the one permitted assignment although it was disposed at once, so a
    // second Set is an error.
    EXPECT_THROW(single.Set(Named(journal, "again")), std::logic_error);
}
