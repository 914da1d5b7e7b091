/*
 * Checks First, Skip, Where and Select by driving a property or subject by hand and comparing the
 * texts a ValueRecorder collected. Everything runs synchronously: a value, error or completion is
 * recorded by the time the call that caused it returns. Observer counts on the source show whether
 * a chain has detached.
 */
#include "rx/ReactiveProperty.h"
#include "rx/Subject.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Rx;

namespace {

// The callbacks point at the recorder, so it must stay in place while a watched stream can still
// deliver.
struct ValueRecorder {
    std::vector<std::string> Events;

    template <class T>
    DisposablePtr Watch(const Observable<T>& stream) {
        return stream.Subscribe([this](const T& value) { Events.push_back(Text(value)); },
                                [this](std::exception_ptr) { Events.push_back("error"); },
                                [this] { Events.push_back("completed"); });
    }

    static std::string Text(int value) { return std::to_string(value); }
    static std::string Text(const std::string& value) { return value; }
};

using Lines = std::vector<std::string>;

} // namespace

TEST(RxFirst, TakesTheReplayedValueCompletesAndLeavesTheProperty) {
    ReactiveProperty<int> property{3};
    ValueRecorder recorder;
    // The replayed 3 arrives inside Subscribe and already ends the stream, so the later 4 meets no
    // observer.
    auto subscription = recorder.Watch(property.AsObservable().First());
    property.SetValue(4);
    EXPECT_EQ(recorder.Events, (Lines{"3", "completed"}));
    EXPECT_EQ(property.ObserverCount(), 0);
}

TEST(RxFirst, WithAPredicateWaitsForTheFirstMatch) {
    ReactiveProperty<int> property{0};
    ValueRecorder recorder;
    // The replayed 0 and then 1 fail `> 1` and leave the subscription in place; 5 passes and ends
    // it before 6 is set.
    auto subscription = recorder.Watch(property.AsObservable().First([](int value) { return value > 1; }));
    property.SetValue(1);
    EXPECT_EQ(property.ObserverCount(), 1);
    property.SetValue(5);
    property.SetValue(6);
    EXPECT_EQ(recorder.Events, (Lines{"5", "completed"}));
    EXPECT_EQ(property.ObserverCount(), 0);
}

TEST(RxFirst, DisposedBeforeAnyMatchLeavesTheSourceAndNeverCalls) {
    Subject<int> subject;
    ValueRecorder recorder;
    auto subscription = recorder.Watch(subject.AsObservable().First());
    // Leaving early is silent: neither a completion nor the no-match error is reported.
    subscription->Dispose();
    subject.OnNext(1);
    EXPECT_TRUE(recorder.Events.empty());
    EXPECT_FALSE(subject.HasObservers());
}

TEST(RxFirst, ASourceCompletingWithoutAMatchIsAnError) {
    Subject<int> subject;
    ValueRecorder recorder;
    auto subscription = recorder.Watch(subject.AsObservable().First([](int value) { return value > 10; }));
    subject.OnNext(1);
    // With no match there is no value to give, so the completion turns into an error.
    subject.OnCompleted();
    EXPECT_EQ(recorder.Events, (Lines{"error"}));
}

TEST(RxSkip, DropsTheFirstValuesIncludingAReplay) {
    ReactiveProperty<int> property{0};
    ValueRecorder recorder;
    // The replayed 0 counts as the first skipped value and 1 as the second.
    auto subscription = recorder.Watch(property.AsObservable().Skip(2));
    property.SetValue(1);
    property.SetValue(2);
    property.SetValue(3);
    EXPECT_EQ(recorder.Events, (Lines{"2", "3"}));
}

TEST(RxWhereSelect, FilterAndMapInChainOrder) {
    Subject<int> subject;
    ValueRecorder recorder;
    // Filtering has to come first: 1 and 3 are dropped as odd, but multiplied by ten they would be
    // even and pass.
    auto subscription = recorder.Watch(subject.AsObservable()
                                           .Where([](int value) { return value % 2 == 0; })
                                           .Select([](int value) { return "#" + std::to_string(value * 10); }));
    for (int value = 1; value <= 4; ++value) subject.OnNext(value);
    subject.OnCompleted();
    EXPECT_EQ(recorder.Events, (Lines{"#20", "#40", "completed"}));
}

TEST(RxWhereSelect, DisposingTheChainDetachesItFromTheSource) {
    Subject<int> subject;
    ValueRecorder recorder;
    // These stages let everything through, so the silence after Dispose comes from detaching.
    // Together they hold a single observer on the subject.
    Observable<int> chain =
        subject.AsObservable().Where([](int) { return true; }).Select([](int value) { return value; }).Skip(0);
    auto subscription = recorder.Watch(chain);
    EXPECT_EQ(subject.ObserverCount(), 1);
    subscription->Dispose();
    EXPECT_EQ(subject.ObserverCount(), 0);
    subject.OnNext(1);
    EXPECT_TRUE(recorder.Events.empty());
}

TEST(RxObservable, ADefaultStreamNeverEmitsAndSubscribingIsHarmless) {
    Observable<int> never;
    ValueRecorder recorder;
    // Even a stream without a source returns a handle that can be disposed.
    recorder.Watch(never.Where([](int) { return true; }))->Dispose();
    EXPECT_TRUE(recorder.Events.empty());
}
