/*
 * Checks what subscribers see from two event sources: a Subject, which can end by completion or by
 * an error, and a ReactiveCommand, which passes on calls and keeps none of them. Notifications are
 * written down as strings in the order they arrive, or simply counted, and compared at the end.
 * The order of subscribing, sending and ending is therefore the real input of each test.
 */
#include "rx/ReactiveCommand.h"
#include "rx/Subject.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Rx;

namespace {

// Records a whole stream, terminal events included.
struct StreamRecorder {
    std::vector<std::string> Events;

    // The three callbacks hold a pointer to this recorder, so it must outlive the subscription.
    // The tests declare the recorder first, which makes it the later one to be destroyed.
    template <class Source>
    DisposablePtr Watch(Source& source) {
        return source.Subscribe([this](int value) { Events.push_back(std::to_string(value)); },
                                [this](std::exception_ptr error) {
                                    // An exception_ptr gives no access to its message, so it is
                                    // thrown again and caught here. Something not derived from
                                    // std::exception would leave the callback uncaught.
                                    try {
                                        std::rethrow_exception(error);
                                    } catch (const std::exception& e) {
                                        Events.push_back(std::string("error ") + e.what());
                                    }
                                },
                                [this] { Events.push_back("completed"); });
    }
};

} // namespace

TEST(RxSubject, AfterCompletionValuesAreIgnoredAndLateObserversCompleteAtOnce) {
    Subject<int> subject;
    StreamRecorder early;
    StreamRecorder late;
    auto subscription = early.Watch(subject);
    subject.OnNext(1);
    subject.OnCompleted();
    // Neither this value nor the second completion may leave a trace: early ends with one
    // "completed" and no "2".
    subject.OnNext(2);
    subject.OnCompleted();
    auto lateSubscription = late.Watch(subject);
    EXPECT_EQ(early.Events, (std::vector<std::string>{"1", "completed"}));
    EXPECT_EQ(late.Events, (std::vector<std::string>{"completed"}));
    EXPECT_FALSE(subject.HasObservers());
}

TEST(RxSubject, AnErrorEndsTheStreamAndIsHandedToLateObservers) {
    Subject<int> subject;
    StreamRecorder early;
    StreamRecorder late;
    auto subscription = early.Watch(subject);
    subject.OnError(std::make_exception_ptr(std::runtime_error("broken")));
    subject.OnNext(1);
    auto lateSubscription = late.Watch(subject);
    EXPECT_EQ(early.Events, (std::vector<std::string>{"error broken"}));
    EXPECT_EQ(late.Events, (std::vector<std::string>{"error broken"}));
}

TEST(RxReactiveCommand, ExecuteCallsSubscribersInOrderWithoutReplay) {
    ReactiveCommand<bool> finished;
    // Nobody is subscribed yet, so this call is lost. A replay would put "a won" and "b won" into
    // the journal before the second call.
    finished.Execute(true);
    std::vector<std::string> journal;
    auto a = finished.Subscribe([&](bool won) { journal.push_back(won ? "a won" : "a lost"); });
    auto b = finished.Subscribe([&](bool won) { journal.push_back(won ? "b won" : "b lost"); });
    EXPECT_TRUE(journal.empty());
    finished.Execute(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"a lost", "b lost"}));
}

TEST(RxReactiveCommand, AValuelessCommandTakesCallbacksWithOrWithoutArgument) {
    ReactiveCommand<> started;
    int withoutArgument = 0;
    int withUnit = 0;
    auto a = started.Subscribe([&] { ++withoutArgument; });
    auto b = started.AsObservable().Subscribe([&](Unit) { ++withUnit; });
    started.Execute();
    started.Execute();
    EXPECT_EQ(withoutArgument, 2);
    EXPECT_EQ(withUnit, 2);
}

// Events are not states: an event raised from inside a notification is delivered at once, to
// everyone, and the interrupted one still reaches the rest.
TEST(RxReactiveCommand, AnExecuteFromInsideANotificationNestsAndTheOuterOneCarriesOn) {
    ReactiveCommand<int> command;
    std::vector<std::string> journal;
    auto a = command.Subscribe([&](int value) {
        journal.push_back("a" + std::to_string(value));
        // The test for 1 stops the recursion: the nested call passes 2, which does not execute
        // again.
        if (value == 1) command.Execute(2);
    });
    auto b = command.Subscribe([&](int value) { journal.push_back("b" + std::to_string(value)); });
    command.Execute(1);
    // The nested call runs to its end between a1 and b1, so b sees 2 before it sees 1.
    EXPECT_EQ(journal, (std::vector<std::string>{"a1", "a2", "b2", "b1"}));
}
