/*
 * Checks two parts of start-up: that automatically registered systems are created once per engine,
 * after its first scene load and only where the scene brought none, and that the waits for system
 * initialisation end neither early nor late. Time moves only when a test calls StepFrames or
 * AdvanceSeconds, so each check states what holds at that exact point. The class registrations are
 * made at namespace scope and outlive each engine, whereas scenes, systems and waits belong to the
 * running one.
 */
#include "EcsTestSystems.h"

#include "framework/Core/ECS/ESystems.h"
#include "framework/Core/ECS/SystemClasses.h"
#include "framework/Core/ECS/Systems.h"
#include "framework/Core/ECS/SystemsContainer.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace EcsTests;

namespace EcsTests {

// Created after the first scene load unless the scene already has one. Kept silent and free of
// requirements: every test of this program that loads a scene gets them.
class CSAutoPlaced : public BaseSystem, public RegisterAutomatically {};
class CSAutoMissing : public BaseSystem, public RegisterAutomatically {};
// Abstract: carries the marker but can never be created.
class CSAutoAbstract : public BaseSystem, public RegisterAutomatically {
protected:
    virtual void Nothing() = 0;
};

TESSAROID_REGISTER_SYSTEM(CSAutoPlaced);
TESSAROID_REGISTER_SYSTEM(CSAutoMissing);
// Registering an abstract class has to compile and then be passed over at load. As no instance can
// exist to search for, the first test looks for its name in the log.
TESSAROID_REGISTER_SYSTEM(CSAutoAbstract);

} // namespace EcsTests

using AutomaticRegistration = Testing::HeadlessFixture;

TEST_F(AutomaticRegistration, MissingSystemsAreCreatedOnTheContainersObjectAfterTheFirstSceneLoadOnly) {
    // The scene supplies its own CSAutoPlaced, which leaves only CSAutoMissing to be created after
    // the load.
    SceneManager::RegisterScene("First", [] { GameObject::Create("Placed")->AddComponent<CSAutoPlaced>(); });
    SceneManager::RegisterScene("Second", [] {});
    StepFrames(2);
    EXPECT_EQ(Object::FindObjectOfType<CSAutoMissing>(), nullptr) << "nothing before a scene has loaded";

    SceneManager::LoadSceneAsync("First");
    StepFrames(1);
    auto missing = Object::FindObjectsOfType<CSAutoMissing>();
    ASSERT_EQ(missing.size(), 1u);
    // Comparing addresses shows that the system sits on the container's own object, which is why
    // the second load does not take it away with the scene.
    EXPECT_EQ(&missing[0]->GetGameObject(), &SystemsContainer::Instance()->GetGameObject());
    EXPECT_TRUE(missing[0]->IsInitialized());
    EXPECT_EQ(Object::FindObjectsOfType<CSAutoPlaced>().size(), 1u);
    EXPECT_EQ(Log().Count(LogLevel::Info, "System EcsTests.CSAutoPlaced is already registered."), 1);
    EXPECT_EQ(Log().CountContaining(LogLevel::Info, "CSAutoAbstract"), 0);

    SceneManager::LoadSceneAsync("Second");
    StepFrames(1);
    EXPECT_EQ(Object::FindObjectsOfType<CSAutoMissing>().size(), 1u) << "kept with the container, not created again";
    EXPECT_EQ(Object::FindObjectsOfType<CSAutoPlaced>().size(), 0u) << "went with its scene, not created again";
    // Still one: another registration pass would have found CSAutoMissing alive and logged it as
    // already registered, raising the count to 2.
    EXPECT_EQ(Log().CountContaining(LogLevel::Info, "is already registered."), 1);
}

TEST_F(AutomaticRegistration, EachNewEngineRegistersAgainAfterItsOwnFirstLoad) {
    for (int run = 0; run < 2; ++run) {
        // If the "first load has happened" state outlived an engine, run 1 would find neither
        // system.
        StartEngine();
        SceneManager::RegisterScene("First", [] {});
        SceneManager::LoadSceneAsync("First");
        StepFrames(1);
        EXPECT_EQ(Object::FindObjectsOfType<CSAutoMissing>().size(), 1u) << run;
        // This scene is empty, so CSAutoPlaced is created too, unlike in the test above.
        EXPECT_EQ(Object::FindObjectsOfType<CSAutoPlaced>().size(), 1u) << run;
    }
}

using SystemsInitialisation = Testing::HeadlessFixture;

TEST_F(SystemsInitialisation, WithoutAnySystemTheStartUpWaitTakesOneFrame) {
    Async::Task<void> wait = ESystems::AllSystemsInitialization();
    EXPECT_FALSE(wait.IsCompleted());
    StepFrames(1);
    EXPECT_TRUE(wait.IsCompleted());
}

TEST_F(SystemsInitialisation, TheStartUpWaitLastsUntilEveryCataloguedSystemIsInitialised) {
    auto* slow = AddSystem<CSSlow>();
    AddSystem<CSOnA>();
    Async::Task<void> all = ESystems::AllSystemsInitialization();
    Async::Task<void> ui = Systems::SystemsWithTagInitialization("ui");
    Async::Task<void> onA = Systems::SystemInitialization<CSOnA>();
    EXPECT_TRUE(onA.IsCompleted()) << "already initialised";
    StepFrames(1);
    EXPECT_TRUE(ui.IsCompleted()) << "no system with the tag";
    AdvanceSeconds(0.9);
    EXPECT_FALSE(all.IsCompleted());
    // Restarting in the middle of the wait shows that the wait follows the system's current state
    // and not a duration fixed when it began.
    slow->SetEnabled(false);
    slow->SetEnabled(true); // starts its second-long initialisation again
    // About 1.8 seconds have passed since the first start, enough for the abandoned run, but only
    // 0.9 since the restart. The next 0.2 brings the new run to 1.1.
    AdvanceSeconds(0.9);
    EXPECT_FALSE(all.IsCompleted());
    AdvanceSeconds(0.2);
    EXPECT_TRUE(all.IsCompleted());
}

TEST_F(SystemsInitialisation, WaitingForOneSystemWaitsForItsClassToBeCataloguedForOneFrame) {
    // No CSSlow exists yet. The wait gives up after a frame by completing normally with one logged
    // error, so the caller sees no exception.
    Async::Task<void> absent = Systems::SystemInitialization<CSSlow>();
    StepFrames(1);
    EXPECT_TRUE(absent.IsCompleted());
    EXPECT_EQ(Log().Count(LogLevel::Error, "System EcsTests.CSSlow is not cataloged."), 1);

    Async::Task<void> late = Systems::SystemInitialization<CSSlow>();
    AddSystem<CSSlow>(); // catalogued within the frame it waits
    StepFrames(1);
    EXPECT_FALSE(late.IsCompleted());
    // The class was found in time, so this wait goes on to the system's own second of
    // initialisation. The error count below stays at the one from the first half.
    AdvanceSeconds(1.0);
    EXPECT_TRUE(late.IsCompleted());
    EXPECT_EQ(Log().CountContaining(LogLevel::Error, "is not cataloged."), 1);
}

// Like the start-up: a behaviour awaits the systems and the app quits before they are ready.
TEST_F(SystemsInitialisation, AStartUpWaitingWhenTheAppQuitsEndsQuietly) {
    struct Starter : Behaviour {
        // Points at a local of the test, so it may be written only while that test is running; the
        // engine is stopped before the local goes out of scope.
        bool* Done;
        explicit Starter(bool* done) : Done(done) {}
        void Start() override { Wait().Forget(); }
        Async::Task<void> Wait() {
            co_await ESystems::AllSystemsInitialization();
            *Done = true;
        }
    };
    bool done = false;
    // Far longer than the two frames stepped below, so the wait is certain to be pending when the
    // engine stops.
    AddSystem<CSSlow>()->EnableSeconds = 10.0;
    GameObject::Create("Starter")->AddComponent<Starter>(&done);
    StepFrames(2);
    StopEngine();
    EXPECT_FALSE(done);
    EXPECT_EQ(Log().EntriesAt(LogLevel::Error).size(), 0u);
}
