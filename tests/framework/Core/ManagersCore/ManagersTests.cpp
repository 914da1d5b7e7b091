/*
 * Checks the registry in which managers find each other by type, from cataloguing on creation to
 * removal on disable or destruction. A catalogued manager becomes registered when its
 * initialisation completes, unless that was aborted, failed or was cut short by a disable; it can
 * also be registered ahead of time by force. Waits for a manager end with its registration, or
 * with null and an error after a time limit. The small managers below each end their
 * initialisation differently, and time is advanced to just before and just after the 5-second
 * initialisation and the 30-second limit.
 */
#include "async/Async.h"
#include "engine/Engine.h"
#include "framework/Core/ManagersCore/Manager.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;
using Ferrokit::Core::ManagersCore::Manager;
using Ferrokit::Core::ManagersCore::Managers;
using Ferrokit::Core::ManagersCore::ManagersContainer;

namespace Registry {

// Keeps the inherited initialisation, which completes within the enable, so the manager is
// registered by the time AddComponent returns.
class MInstant : public Manager<MInstant> {};

class MSlow : public Manager<MSlow> {
public:
    int Initializations = 0;

protected:
    Async::Task<void> ManagerInitialization() override {
        // Counted before the delay, so a run that a disable cuts short is included.
        ++Initializations;
        co_await Async::Delay(5.0);
    }
};

class MAborting : public Manager<MAborting> {
protected:
    Async::Task<void> ManagerInitialization() override {
        LogError("Config missing. Initialization failed!");
        // The coroutine then ends normally, without an exception, so this call alone keeps the
        // manager from being registered. Its catalogue entry remains.
        AbortRegistration();
        co_return;
    }
};

class MFaulty : public Manager<MFaulty> {
protected:
    Async::Task<void> ManagerInitialization() override {
        // Moves the failure to a later frame, so that it comes out of a resumed coroutine and not
        // out of the call that enabled the manager.
        co_await Async::NextFrame();
        throw std::runtime_error("init broke");
    }
};

// Resolves another manager during its own initialisation, the way managers find each other.
class MDependent : public Manager<MDependent> {
public:
    MSlow* Found = nullptr;
    int ResolvedAtFrame = -1;

protected:
    Async::Task<void> ManagerInitialization() override {
        // Suspends this manager's own initialisation, so it cannot register before the slow one
        // has. If the wait times out, Found stays null and the initialisation still goes on.
        Found = co_await Managers::ResolveAsync<MSlow>();
        ResolvedAtFrame = Time::FrameCount();
    }
};

} // namespace Registry

using namespace Registry;

namespace {
constexpr const char* kTimedOutSlow = "[ManagersContainer]: Awaiting for Registry.MSlow Manager timed out!";

template <class T> T* AddManager(const char* name) { return GameObject::Create(name)->AddComponent<T>(); }
} // namespace

using ManagerRegistry = Testing::HeadlessFixture;

TEST_F(ManagerRegistry, AManagerIsCataloguedOnCreationAndRegisteredWhenItsInitialisationCompletes) {
    auto* instant = AddManager<MInstant>("Instant");
    auto* slow = AddManager<MSlow>("Slow");
    EXPECT_EQ(Managers::Resolve<MInstant>(), instant) << "an initialisation that completes at once registers within the enable";
    EXPECT_EQ(Managers::Resolve<MSlow>(), nullptr);
    auto& catalogue = ManagersContainer::Instance()->CatalogedManagersTypes();
    // Both are catalogued although only one is registered. The size is asserted first because the
    // next line indexes into the list.
    ASSERT_EQ(catalogue.size(), 2u);
    EXPECT_EQ(catalogue[0], std::type_index(typeid(MInstant)));
    AdvanceSeconds(5.1);
    EXPECT_EQ(Managers::Resolve<MSlow>(), slow);
    EXPECT_EQ(ManagersContainer::Instance()->GetGameObject().Name(), "ManagersContainer");
}

TEST_F(ManagerRegistry, ResolveAsyncCompletesAtOnceOrWhenTheManagerRegisters) {
    auto* instant = AddManager<MInstant>("Instant");
    Async::Task<MInstant*> now = Managers::ResolveAsync<MInstant>();
    ASSERT_TRUE(now.IsCompleted()) << "no frame delay for a registered manager";
    EXPECT_EQ(now.Result(), instant);

    auto* slow = AddManager<MSlow>("Slow");
    auto* dependent = AddManager<MDependent>("Dependent");
    // A 5-second delay is 300 frames at sixty a second: 299 frames fall just short of it and two
    // more go past it.
    StepFrames(299);
    EXPECT_EQ(dependent->Found, nullptr);
    StepFrames(2);
    EXPECT_EQ(dependent->Found, slow);
    // The slow manager's registration resumes the dependent's coroutine, whose completion
    // registers the dependent in turn, all within those two frames.
    EXPECT_EQ(Managers::Resolve<MDependent>(), dependent) << "registered once its own wait ended";
    EXPECT_EQ(Log().CountContaining(LogLevel::Error, "timed out"), 0);
}

// Every waiter hears of its manager's registration, whatever else is registered meanwhile and
// whatever was announced before.
class ManagerAnnouncements;
// What one waiter has found so far: null while it waits.
using Found = std::function<MSlow*()>;
// One row of the parameterised test. SetUp has to return with the slow manager's initialisation
// just begun, because the test counts its 4.9 and 5.1 seconds from there.
struct AnnouncementCase {
    const char* Name;
    // Builds the scene and starts the waits for the slow manager, which registers 5 seconds after
    // the set-up has returned; adds to `waiters` what each of them has found.
    std::function<MSlow*(ManagerAnnouncements&, std::vector<Found>& waiters)> SetUp;
    // GoogleTest finds this function through the argument's type and prints the name in its
    // messages in place of the raw bytes of the struct.
    friend void PrintTo(const AnnouncementCase& row, std::ostream* os) { *os << row.Name; }
};

// Wraps a task in a function that can be asked again and again. A wait that timed out would also
// give null, but the test ends after about 5 seconds, long before the 30-second limit.
Found WaiterOf(Async::Task<MSlow*> wait) {
    return [wait] { return wait.IsCompleted() ? wait.Result() : nullptr; };
}

// The set-up functions are not members of the fixture, so Advance gives them a public way to move
// time forward.
class ManagerAnnouncements : public ManagerRegistry, public ::testing::WithParamInterface<AnnouncementCase> {
public:
    void Advance(double seconds) { AdvanceSeconds(seconds); }
};

TEST_P(ManagerAnnouncements, EveryWaiterHearsOfItsManager) {
    std::vector<Found> waiters;
    MSlow* slow = GetParam().SetUp(*this, waiters);
    // Still a tenth of a second short of the registration: a waiter that already has an answer
    // here was told too early. The 0.2 seconds below carry the time to 5.1.
    AdvanceSeconds(4.9);
    ASSERT_EQ(Managers::Resolve<MSlow>(), nullptr);
    for (size_t i = 0; i < waiters.size(); ++i)
        EXPECT_EQ(waiters[i](), nullptr) << "waiter " << i << " ended before the registration";
    AdvanceSeconds(0.2);
    ASSERT_EQ(Managers::Resolve<MSlow>(), slow);
    for (size_t i = 0; i < waiters.size(); ++i)
        EXPECT_EQ(waiters[i](), slow) << "waiter " << i << " was not told, though the registry holds the manager";
    EXPECT_EQ(Log().CountContaining(LogLevel::Error, ""), 0);
}

// GoogleTest builds test names from the row names, so these have to be unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, ManagerAnnouncements,
    ::testing::Values(
        AnnouncementCase{"TwoWaitersForOneType",
                         [](ManagerAnnouncements&, std::vector<Found>& waiters) {
                             auto* slow = AddManager<MSlow>("Slow");
                             waiters.push_back(WaiterOf(Managers::ResolveAsync<MSlow>()));
                             waiters.push_back(WaiterOf(Managers::ResolveAsync<MSlow>()));
                             return slow;
                         }},
        // The dependent manager waits first and registers itself from within the slow manager's
        // announcement, before that announcement has reached the later waiter.
        AnnouncementCase{"ARegistrationInsideTheAnnouncement",
                         [](ManagerAnnouncements&, std::vector<Found>& waiters) {
                             auto* slow = AddManager<MSlow>("Slow");
                             auto* dependent = AddManager<MDependent>("Dependent");
                             // Answers only once the dependent is registered itself, so this
                             // waiter checks both that the wait ended and that the registration
                             // nested inside the announcement took effect.
                             waiters.push_back([dependent] {
                                 return Managers::Resolve<MDependent>() == dependent ? dependent->Found : nullptr;
                             });
                             // Has to start after the dependent's wait, since only a waiter
                             // further down the line can be missed when the nested registration
                             // interrupts the announcement.
                             waiters.push_back(WaiterOf(Managers::ResolveAsync<MSlow>()));
                             return slow;
                         }},
        // The slow manager was the latest announcement when it was disabled; its registration
        // after the re-enable is announced all the same.
        AnnouncementCase{"AReRegistrationAfterADisable",
                         [](ManagerAnnouncements& test, std::vector<Found>& waiters) {
                             auto* slow = AddManager<MSlow>("Slow");
                             test.Advance(5.1);
                             // EXPECT and not ASSERT: a fatal assertion returns without a value,
                             // which does not compile in a function that returns a pointer.
                             EXPECT_EQ(Managers::Resolve<MSlow>(), slow);
                             slow->SetEnabled(false);
                             // Started while the manager is disabled and so unregistered; before
                             // the disable, the wait would have completed at once and tested
                             // nothing.
                             waiters.push_back(WaiterOf(Managers::ResolveAsync<MSlow>()));
                             waiters.push_back(WaiterOf(Managers::ResolveAsync<MSlow>()));
                             // Begins a new 5-second initialisation, so the timing of the shared
                             // test holds for this row too.
                             slow->SetEnabled(true);
                             return slow;
                         }}),
    [](const ::testing::TestParamInfo<AnnouncementCase>& info) { return std::string(info.param.Name); });

TEST_F(ManagerRegistry, AWaitThatNeverEndsTimesOutAfterThirtySecondsWithTwoErrorsInOrder) {
    Async::Task<MSlow*> wait = Managers::ResolveAsync<MSlow>();
    AdvanceSeconds(29.9);
    EXPECT_FALSE(wait.IsCompleted());
    AdvanceSeconds(0.2);
    ASSERT_TRUE(wait.IsCompleted());
    EXPECT_EQ(wait.Result(), nullptr);
    auto errors = Log().EntriesAt(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].Text, kTimedOutSlow);
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // the prefix.
    EXPECT_EQ(errors[1].Text.rfind("StackTrace: at ", 0), 0u);
    // The trace has to lead to the caller of ResolveAsync, which is this file; renaming the file
    // means changing this text.
    EXPECT_NE(errors[1].Text.find("ManagersTests.cpp"), std::string::npos) << errors[1].Text;
}

TEST_F(ManagerRegistry, MatchingIsByExactRuntimeType) {
    AddManager<MInstant>("Instant");
    ManagersContainer* container = ManagersContainer::Instance();
    // Asks for the base class of a registered manager. The lookup compares types for equality and
    // does not climb the hierarchy, so the wait runs out, here after its own limit of 1 second.
    Async::Task<Manager<>*> baseWait = container->ResolveAsync(std::type_index(typeid(Manager<MInstant>)), 1.0f);
    AdvanceSeconds(1.1);
    ASSERT_TRUE(baseWait.IsCompleted());
    EXPECT_EQ(baseWait.Result(), nullptr);
    EXPECT_EQ(Log().Count(LogLevel::Error,
                          "[ManagersContainer]: Awaiting for Ferrokit.Core.ManagersCore.Manager<Registry.MInstant> Manager timed out!"),
              1);
}

TEST_F(ManagerRegistry, AnAbortedManagerIsNeverRegisteredAndTheStartUpWaitSpendsThirtySecondsOnIt) {
    AddManager<MInstant>("Instant");
    AddManager<MAborting>("Aborting");
    EXPECT_EQ(Log().Count(LogLevel::Error, "<b>[MAborting]:</b> Config missing. Initialization failed!"), 1);
    // The aborted manager is still catalogued, so the wait includes it and ends only at the
    // 30-second limit. It then completes normally, leaving just the logged error to tell which
    // manager is absent.
    Async::Task<void> all = Managers::AllManagersRegistration();
    AdvanceSeconds(29.9);
    EXPECT_FALSE(all.IsCompleted());
    AdvanceSeconds(0.2);
    EXPECT_TRUE(all.IsCompleted());
    EXPECT_EQ(Managers::Resolve<MAborting>(), nullptr);
    EXPECT_EQ(Log().Count(LogLevel::Error, "[ManagersContainer]: Awaiting for Registry.MAborting Manager timed out!"), 1);
}

TEST_F(ManagerRegistry, AFailedInitialisationIsLoggedAsUnhandledAndLeavesTheManagerUnregistered) {
    AddManager<MFaulty>("Faulty");
    StepFrames(2);
    EXPECT_EQ(Log().Count(LogLevel::Error, "Unhandled exception std.runtime_error: init broke"), 1);
    EXPECT_EQ(Managers::Resolve<MFaulty>(), nullptr);
}

TEST_F(ManagerRegistry, DisablingUnregistersAndStopsAPendingRegistrationAndReEnablingRegistersAgain) {
    auto* slow = AddManager<MSlow>("Slow");
    AdvanceSeconds(1.0);
    slow->SetEnabled(false);
    // Six seconds after the start, the first run would have finished had the disable not stopped
    // it.
    AdvanceSeconds(5.0);
    EXPECT_EQ(Managers::Resolve<MSlow>(), nullptr) << "disabled while initialising: that run does not register";
    slow->SetEnabled(true);
    AdvanceSeconds(5.1);
    EXPECT_EQ(Managers::Resolve<MSlow>(), slow);
    slow->SetEnabled(false);
    // Removal takes effect within the disable itself, with no frame in between.
    EXPECT_EQ(Managers::Resolve<MSlow>(), nullptr);
    slow->SetEnabled(true);
    AdvanceSeconds(5.1);
    EXPECT_EQ(Managers::Resolve<MSlow>(), slow);
    // Three starts: the one cut short after a second, the one after the first re-enable and the
    // one after the second.
    EXPECT_EQ(slow->Initializations, 3);
}

TEST_F(ManagerRegistry, ASecondManagerOfATypeIsRefusedAndItsDisableRemovesTheEntryByType) {
    auto* first = AddManager<MInstant>("First");
    // This initialisation completes at once, so adding the component goes through cataloguing and
    // registration in one call and is refused in both, each with its own error.
    auto* second = AddManager<MInstant>("Second");
    EXPECT_EQ(Log().Count(LogLevel::Error, "[ManagersContainer]: Couldn't add Registry.MInstant manager to catalog "
                                           "Another instance of this manager is already added."),
              1);
    EXPECT_EQ(Log().Count(LogLevel::Error, "[ManagersContainer]: Couldn't register manager Registry.MInstant -> Second! "
                                           "Another instance of this manager is already registered."),
              1);
    EXPECT_EQ(Managers::Resolve<MInstant>(), first);
    // Second was never registered, but the entry is looked up by type alone, so its disable takes
    // out the one First made. First stays enabled and can no longer be resolved.
    second->SetEnabled(false);
    EXPECT_EQ(Managers::Resolve<MInstant>(), nullptr);
}

TEST_F(ManagerRegistry, ForceRegistrationRegistersAtOnceUnlessAlreadyRegistered) {
    auto* slow = AddManager<MSlow>("Slow");
    // Registers while the 5-second initialisation is still running; that run is not stopped.
    slow->ForceRegistration();
    EXPECT_EQ(Managers::Resolve<MSlow>(), slow);
    // Lets the initialisation finish. Its completion has to notice the earlier registration, or it
    // would register a second time and log a refusal.
    AdvanceSeconds(5.1);
    EXPECT_EQ(Log().CountContaining(LogLevel::Error, "Couldn't register"), 0) << "the completion no longer registers";
    slow->ForceRegistration();
    EXPECT_EQ(Log().Count(LogLevel::Info, "[Manager]: Manager Registry.MSlow is already registered."), 1);
}

TEST_F(ManagerRegistry, NullManagersAreRefusedWithAnInvalidArgument) {
    ManagersContainer* container = ManagersContainer::Instance();
    // A bare nullptr carries no manager type, so the type is named explicitly.
    EXPECT_THROW(container->RegisterManager<MInstant>(nullptr), std::invalid_argument);
    EXPECT_THROW(container->UnregisterManager<MInstant>(nullptr), std::invalid_argument);
}

// The dependent's initialisation is its own and ends with it; the wait it started belongs to the
// registry, which is alive, so it runs to its time-out and reports it as for any caller.
TEST_F(ManagerRegistry, DestroyingAWaitingManagerCancelsItsInitialisationButNotTheRegistrysWait) {
    // No slow manager exists in this test, so the dependent stays suspended in its initialisation.
    auto* dependent = AddManager<MDependent>("Dependent");
    StepFrames(10);
    Object::Destroy(&dependent->GetGameObject());
    StepFrames(1);
    EXPECT_TRUE(ManagersContainer::Instance()->CatalogedManagersTypes().empty());
    // Past the 30-second limit of the wait, which started ten frames before the destruction. A
    // resumed initialisation would have completed after the time-out and registered the destroyed
    // manager.
    AdvanceSeconds(31.0);
    EXPECT_EQ(Log().CountContaining(LogLevel::Error, kTimedOutSlow), 1);
    EXPECT_EQ(Managers::Resolve<MDependent>(), nullptr) << "a destroyed manager's initialisation never resumes";
}

TEST_F(ManagerRegistry, DuringShutdownTheRegistryIsGoneAndManagersSkipIt) {
    AddManager<MInstant>("Instant");
    StopEngine();
    // Managers being disabled during the shutdown would normally go to the container to
    // unregister; reaching for the singleton at that point would leave a warning with this tag.
    EXPECT_EQ(Log().CountContaining(LogLevel::Warning, "[Singleton]"), 0) << "quitting managers skip the container quietly";
}
