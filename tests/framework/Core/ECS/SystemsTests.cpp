/*
 * Checks how systems take in and let go of entities and components, how a system initialises and
 * updates, and how the container catalogues systems by class and switches them by tag. A component
 * switched on or off reaches the systems at the end of the frame, so tests step a frame before
 * checking; switching off an object or a system acts at once. The test systems record what they
 * hear in lists and counters that grow through a test, so later expectations include earlier
 * events. Where a table of cases creates systems, the engine is restarted for each case so that no
 * system or object meets the next one.
 */
#include "EcsTestSystems.h"

#include "framework/Core/ECS/SystemClass.h"
#include "framework/Core/ECS/SystemClasses.h"
#include "framework/Core/ECS/SystemsContainer.h"
#include "framework/Core/ECS/SystemsEntityDisposableExtension.h"
#include "framework/Core/Extensions/Exceptions.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Engine;
using namespace EcsTests;
using Ferrokit::Core::Extensions::ArgumentNullException;

namespace {

// Returned by value, so the result is a snapshot that later changes to the system do not touch.
// Comparing it checks the order as well as the contents.
std::vector<Entity*> Members(const OnEntitySystem& system) { return system.AffectedEntities().Items(); }

} // namespace

using EntitySystems = Testing::HeadlessFixture;

TEST_F(EntitySystems, AnEntityJoinsAndLeavesAtTheEndOfTheFrameAndItsBagGoesWithIt) {
    auto* system = AddSystem<CSWithAB>();
    GameObject* object = MakeObject<CA, CB, CC>("Crate", true);
    auto* entity = object->GetComponent<Entity>();
    auto* c = object->GetComponent<CC>();
    // An enabled CC keeps an entity out of this system, so it is switched off before the first
    // frame ends. The test later uses it as the switch for leaving and joining.
    c->Disable();
    EXPECT_TRUE(Members(*system).empty()) << "its components are not known yet";

    StepFrames(1);
    EXPECT_EQ(Members(*system), (std::vector<Entity*>{entity}));
    EXPECT_EQ(system->Registered, (std::vector<Entity*>{entity}));

    c->Enable();
    EXPECT_EQ(Members(*system).size(), 1u) << "until the end of the frame";
    StepFrames(1);
    EXPECT_TRUE(Members(*system).empty());
    EXPECT_EQ(system->Unregistered, (std::vector<Entity*>{entity}));
    EXPECT_EQ(system->BagDisposals, 1);

    c->Disable();
    StepFrames(1);
    EXPECT_EQ(system->Registered.size(), 2u) << "joins again, with a new bag";
    // No frame is stepped here, in contrast to the component changes above. The second leave also
    // disposes the second bag, so both counts reach 2.
    object->SetActive(false);
    EXPECT_EQ(system->Unregistered.size(), 2u) << "an entity switched off leaves at once";
    EXPECT_EQ(system->BagDisposals, 2);
}

TEST_F(EntitySystems, DisablingDropsEveryEntityWithoutAnnouncingAndEnablingRebuildsFromTheRegisteredEntities) {
    // The entities exist before the system does, so it cannot have heard them announced and has to
    // collect them when it is enabled.
    auto* first = MakeObject<CA, CB>("First", true)->GetComponent<Entity>();
    auto* second = MakeObject<CA, CB>("Second", true)->GetComponent<Entity>();
    MakeObject<CA>("OnlyA", true);
    StepFrames(1);
    auto* system = AddSystem<CSWithAB>();
    EXPECT_TRUE(system->IsInitialized());
    EXPECT_EQ(system->Registered, (std::vector<Entity*>{first, second})) << "taken in on enable, in registration order";

    system->SetEnabled(false);
    EXPECT_TRUE(Members(*system).empty());
    EXPECT_TRUE(system->Unregistered.empty());
    // Both bags are disposed although Unregistered stays empty. Clean-up that must also happen on
    // disable therefore belongs in the bag and not in the unregister callback.
    EXPECT_EQ(system->BagDisposals, 2);

    // Changed while the system is off. The change is not replayed later; enabling reads the state
    // as it is then and leaves this entity out.
    second->DisableComponent<CB>();
    StepFrames(1);
    EXPECT_TRUE(system->Unregistered.empty()) << "a disabled system hears nothing";
    system->SetEnabled(true);
    // The list is cumulative: two entries from the first enable and one from the second, which
    // finds only the first entity still matching.
    EXPECT_EQ(system->Registered, (std::vector<Entity*>{first, second, first}));
    EXPECT_EQ(Members(*system), (std::vector<Entity*>{first}));
}

TEST_F(EntitySystems, AComponentSystemFollowsTheComponentsOfItsClass) {
    auto* system = AddSystem<CSOnA>();
    GameObject* object = MakeObject<CA, CB>("Crate", true);
    MakeObject<CB>("NoA", true);
    auto* a = object->GetComponent<CA>();
    StepFrames(1);
    EXPECT_EQ(system->Registered, (std::vector<CA*>{a}));
    EXPECT_EQ(system->AffectedComponents().Items(), (std::vector<CA*>{a}));
    EXPECT_EQ(system->RequiredComponents(), (std::vector<std::type_index>{typeid(CA)}));

    a->Disable();
    StepFrames(1);
    EXPECT_EQ(system->Unregistered, (std::vector<CA*>{a}));
    EXPECT_TRUE(system->AffectedComponents().Empty());
    // Brings the component back so that the disable below has something to drop. The single
    // Unregistered entry is the one from the earlier component switch.
    a->Enable();
    StepFrames(1);
    system->SetEnabled(false);
    EXPECT_TRUE(system->AffectedComponents().Empty());
    EXPECT_EQ(system->Unregistered.size(), 1u) << "nothing announced on disable";
}

// A component destroyed on its own is gone at the end of the frame, after that frame's updates.
// The system must have let it go by then: its next update reads every component it holds.
TEST_F(EntitySystems, AComponentDestroyedOnItsOwnLeavesItsSystemBeforeItIsFreed) {
    auto* system = AddSystem<CSOnA>();
    GameObject* object = MakeObject<CA, CB>("Crate", true);
    auto* a = object->GetComponent<CA>();
    StepFrames(1);
    Object::Destroy(a);
    StepFrames(1);
    EXPECT_EQ(system->Unregistered, (std::vector<CA*>{a}));
    EXPECT_TRUE(system->AffectedComponents().Empty());
    // Updates that ran before the component was freed may have visited it, so the record is
    // emptied. The next two frames must then add nothing.
    system->Visits.clear();
    StepFrames(2);
    EXPECT_TRUE(system->Visits.empty());
}

TEST_F(EntitySystems, AddToEntityDisposableChecksItsArgumentsInOrder) {
    auto* system = AddSystem<CSWithAB>();
    auto* entity = MakeObject<CA, CB>("Crate", true)->GetComponent<Entity>();
    StepFrames(1);
    int disposals = 0;
    auto disposable = CountingDisposable(disposals);

    struct Case {
        bool HasDisposable, HasSystem, HasEntity;
        const char* Missing;
    };
    // Each row names the first argument missing in the order disposable, system, entity. With all
    // three missing the error names "disposable"; with only the disposable given it names
    // "system".
    for (const Case& c : {Case{false, false, false, "disposable"}, Case{false, true, true, "disposable"},
                          Case{true, false, false, "system"}, Case{true, false, true, "system"}, Case{true, true, false, "entity"}}) {
        try {
            Ferrokit::Core::ECS::SystemsEntityDisposableExtension::AddToEntityDisposable(
                c.HasDisposable ? disposable : nullptr, c.HasSystem ? system : nullptr, c.HasEntity ? entity : nullptr);
            // Reached only when the call returns without throwing. An exception of another type is
            // not caught below, so it fails the test as well.
            ADD_FAILURE() << "no failure for a missing " << c.Missing;
        } catch (const ArgumentNullException& error) {
            EXPECT_EQ(error.ParamName(), c.Missing);
        }
    }

    // The same disposable comes back, so a caller can create one, attach it and keep it in a
    // single expression.
    EXPECT_EQ(Ferrokit::Core::ECS::SystemsEntityDisposableExtension::AddToEntityDisposable(disposable, system, entity), disposable);
    entity->DisableComponent<CB>();
    StepFrames(1);
    EXPECT_EQ(disposals, 1) << "disposed with the entity's bag when it left";
}

TEST_F(EntitySystems, ASubscriptionForAnEntityTheSystemDoesNotTrackIsNeitherStoredNorDisposed) {
    auto* system = AddSystem<CSWithAB>();
    // Without CB the entity does not match the system, which therefore has no bag for it.
    auto* stranger = MakeObject<CA>("OnlyA", true)->GetComponent<Entity>();
    StepFrames(1);
    int disposals = 0;
    auto disposable = CountingDisposable(disposals);
    system->AddToEntityDisposable(stranger, disposable);
    // The local is the only owner; a stored copy would make the count 2.
    EXPECT_EQ(disposable.use_count(), 1) << "not stored";
    // Disabling disposes the bags a system holds, so a subscription kept by mistake would show up
    // here as one disposal.
    system->SetEnabled(false);
    EXPECT_EQ(disposals, 0);
}

// A system switches its entity off (or destroys it) while the announcement of that entity is still
// on its way to the systems subscribed later. Those must not take the entity in, and none may hold
// it once it is freed: their updates keep reading every entity they hold.
TEST_F(EntitySystems, AnEntitySwitchedOffOrDestroyedInsideAnAnnouncementLeavesNoSystemHoldingIt) {
    enum class Action { Deactivate, DeactivateAndDestroy, Destroy, DestroyImmediate };
    for (Action action : {Action::Deactivate, Action::DeactivateAndDestroy, Action::Destroy, Action::DestroyImmediate}) {
        SCOPED_TRACE(static_cast<int>(action));
        StopEngine();
        StartEngine();
        // The order of creation matters: this system has to hear of the entity before the one
        // named "Later", so that its callback acts while the announcement is still going round.
        auto* first = AddSystem<CSWithAB>("First");
        first->OnRegistered = [action](Entity& entity) {
            GameObject& object = entity.GetGameObject();
            // The conditions overlap on purpose: DeactivateAndDestroy passes the first two.
            // DestroyImmediate does not wait for the end of the frame, so the object is gone
            // before the announcement reaches the next system.
            if (action == Action::Deactivate || action == Action::DeactivateAndDestroy) object.SetActive(false);
            if (action == Action::DeactivateAndDestroy || action == Action::Destroy) Object::Destroy(&object);
            if (action == Action::DestroyImmediate) Object::DestroyImmediate(&object);
        };
        auto* later = AddSystem<CSOnA>("Later");
        // A Ref can be asked after destruction whether its object still exists, where a raw
        // pointer would dangle.
        Ref<GameObject> object(MakeObject<CA, CB>("Doomed", true));

        StepFrames(1);
        const bool destroyed = action != Action::Deactivate;
        EXPECT_EQ(static_cast<bool>(object), !destroyed);
        EXPECT_TRUE(Members(*first).empty());
        EXPECT_TRUE(Members(*later).empty());
        // The counts are compared with each other and not with zero, because the later system may
        // hear of the entity as long as it also hears of its leaving.
        EXPECT_EQ(later->Registered.size(), later->Unregistered.size());
        // The first system did take the entity in before acting on it, so whichever action ran,
        // exactly one bag has to be disposed.
        EXPECT_EQ(first->BagDisposals, 1);
        // Gives the later system further updates, in which it would read an entity it had wrongly
        // kept.
        StepFrames(2);
        EXPECT_TRUE(later->Visits.empty());
    }
}

// The same on the way back in: an entity enabled again is announced with its components already
// known, and switched off again by an earlier system before the later ones hear of its return.
TEST_F(EntitySystems, AnEntitySwitchedOffWhileItsReturnIsAnnouncedIsTakenInByNoLaterSystem) {
    auto* first = AddSystem<CSWithAB>("First");
    auto* later = AddSystem<CSOnA>("Later");
    GameObject* object = MakeObject<CA, CB>("Returning", true);
    StepFrames(1);
    // An undisturbed first round: both systems take the object in, then let it go when it is
    // switched off. The counts below build on this one entry.
    ASSERT_EQ(later->Registered.size(), 1u);
    object->SetActive(false);

    // Installed only after the first round, since it would otherwise switch the object off on its
    // first arrival.
    first->OnRegistered = [](Entity& entity) { entity.GetGameObject().SetActive(false); };
    // The return is announced inside this call, so the callback's SetActive(false) runs nested
    // within SetActive(true). The inner call has to win, which is why no frame is stepped before
    // the checks.
    object->SetActive(true);
    // One entry from the first round and one from the return: the first system does take the
    // entity in before switching it off.
    EXPECT_EQ(first->Registered.size(), 2u);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_TRUE(Members(*first).empty());
    EXPECT_TRUE(Members(*later).empty());
    EXPECT_EQ(later->Registered.size(), later->Unregistered.size());
    Object::Destroy(object);
    StepFrames(2);
    EXPECT_TRUE(later->Visits.empty());
}

TEST_F(EntitySystems, ClassMarkersAreReadFromTheClassAndItsBases) {
    auto* derived = AddSystem<CSMarkedDerived>();
    EXPECT_EQ(derived->Tags(), (std::vector<std::string>{"world"}));
    EXPECT_EQ(derived->RequiredComponents(), (std::vector<std::type_index>{typeid(CB)}));
    EXPECT_EQ(derived->ExcludedComponents(), (std::vector<std::type_index>{typeid(CA)}));
    // An assertion and not an expectation, because the next line dereferences the pointer.
    ASSERT_NE(derived->Class(), nullptr);
    EXPECT_EQ(derived->Class()->ExecutionOrder, 250);
    EXPECT_EQ(AddSystem<CSTaggedUiHud>()->Tags(), (std::vector<std::string>{"ui", "hud"})) << "without repeats";

    auto* onlyB = MakeObject<CB>("B", true)->GetComponent<Entity>();
    // This object has the required CB but also the excluded CA, so exclusion has to outweigh a met
    // requirement.
    MakeObject<CA, CB>("AB", true);
    StepFrames(1);
    EXPECT_EQ(Members(*derived), (std::vector<Entity*>{onlyB}));
}

TEST(SystemExecutionOrder, IsClampedToFiftyEitherWayAroundTwoHundred) {
    struct Case {
        int32_t Stored, Expected;
    };
    // The parameter is limited to -50..50 and added to 200: 80 becomes 50 and gives 250, -80
    // becomes -50 and gives 150, 50 lies on the limit and still gives 250, and -7 passes unchanged
    // to give 193.
    for (const Case& c : {Case{Ferrokit::Core::ECS::SystemExecutionOrder<80>::ExecutionOrder, 250},
                          Case{Ferrokit::Core::ECS::SystemExecutionOrder<-80>::ExecutionOrder, 150},
                          Case{Ferrokit::Core::ECS::SystemExecutionOrder<50>::ExecutionOrder, 250},
                          Case{Ferrokit::Core::ECS::SystemExecutionOrder<-7>::ExecutionOrder, 193}})
        EXPECT_EQ(c.Stored, c.Expected);
}

using SystemLifecycle = Testing::HeadlessFixture;

TEST_F(SystemLifecycle, PerFrameLogicStartsOnlyOnceOnSystemEnableHasCompleted) {
    auto* system = AddSystem<CSSlow>();
    AdvanceSeconds(0.9);
    EXPECT_FALSE(system->IsInitialized());
    // The counters only go up, so a sum of zero shows that none of the three callbacks has run.
    EXPECT_EQ(system->Updates + system->FixedUpdates + system->LateUpdates, 0);
    AdvanceSeconds(0.2);
    EXPECT_TRUE(system->IsInitialized());
    // How many updates have already run depends on the frame in which initialisation ended, so the
    // count is taken as a base and only the next three frames are checked exactly.
    const int updates = system->Updates;
    StepFrames(3);
    EXPECT_EQ(system->Updates, updates + 3);
    EXPECT_GT(system->LateUpdates, 0);
    EXPECT_GT(system->FixedUpdates, 0);
}

TEST_F(SystemLifecycle, ASystemDisabledWhileInitialisingEndsWithACancellationAndStartsAfreshWhenEnabled) {
    auto* system = AddSystem<CSSlow>();
    AdvanceSeconds(0.5);
    system->SetEnabled(false);
    // By now 1.5 seconds have passed since the start, so the one-second initialisation would have
    // finished had the disable not cancelled it.
    AdvanceSeconds(1.0);
    EXPECT_FALSE(system->IsInitialized());
    const char* kCancelled = "Unhandled exception Async.OperationCanceledException: The operation was canceled.";
    EXPECT_EQ(Log().Count(LogLevel::Error, kCancelled), 1);

    system->SetEnabled(true);
    // Had the first half second been credited, the system would be ready 0.5 seconds after the
    // enable. At 0.9 it is not, and at 1.1 it is.
    AdvanceSeconds(0.9);
    EXPECT_FALSE(system->IsInitialized()) << "a whole new initialisation";
    AdvanceSeconds(0.2);
    EXPECT_TRUE(system->IsInitialized());
    // The second run ends normally, so the only cancellation logged is still that of the first.
    EXPECT_EQ(Log().Count(LogLevel::Error, kCancelled), 1);
}

TEST_F(SystemLifecycle, EachRequiredSystemThatIsNotEnabledIsReportedAfterInitialisationAndAtStart) {
    AddSystem<CSOnA>();
    auto* withAB = AddSystem<CSWithAB>();
    // Disabled before the dependent system exists, so both of its checks find it off. CSOnA stays
    // enabled and serves as the counterexample that must not be reported.
    withAB->SetEnabled(false);
    AddSystem<CSNeedsOthers>();
    StepFrames(1);
    EXPECT_EQ(Log().Count(LogLevel::Error, "<b>[CSNeedsOthers]:</b> Missing required system! EntitySystem = EcsTests.CSNeedsOthers; "
                                           "requiredSystem = EcsTests.CSWithAB"),
              2);
    EXPECT_EQ(Log().CountContaining(LogLevel::Error, "requiredSystem = EcsTests.CSOnA"), 0);
}

TEST_F(SystemLifecycle, ASystemClassWithoutRegistrationIsReportedAndStillRuns) {
    auto* system = AddSystem<CSUnregistered>("Forgotten");
    EXPECT_EQ(Log().Count(LogLevel::Error, "<b>[CSUnregistered]:</b> System class EcsTests.CSUnregistered is not registered: its "
                                           "class markers are ignored. Its source file needs TESSAROID_REGISTER_SYSTEM."),
              1);
    EXPECT_TRUE(system->IsInitialized());
    // The catalogue is keyed by runtime type, so it works without the class registration; only the
    // markers depend on that.
    EXPECT_TRUE(SystemsContainer::Instance()->CheckIfSystemCataloged(typeid(CSUnregistered)));
}

using SystemsCatalogue = Testing::HeadlessFixture;

TEST_F(SystemsCatalogue, OneSystemPerClassIsCataloguedFromCreationToDestruction) {
    SystemsContainer* container = SystemsContainer::Instance();
    auto* first = AddSystem<CSOnA>("First");
    // The first instance keeps the place and the later one is refused. The message carries the
    // object's name, "Second", to tell which of two equal classes was turned away.
    auto* second = AddSystem<CSOnA>("Second");
    EXPECT_EQ(Log().Count(LogLevel::Error, "[SystemsContainer]: Couldn't add system to catalog EcsTests.CSOnA -> Second! "
                                           "Another instance of this system is already added."),
              1);
    EXPECT_EQ(container->CatalogedSystem(typeid(CSOnA)), first);
    EXPECT_TRUE(second->IsInitialized()) << "the refused system still runs";

    // Being catalogued and being enabled are separate: a disabled system keeps its place and can
    // be found and enabled again through the container.
    first->SetEnabled(false);
    EXPECT_TRUE(container->CheckIfSystemCataloged(typeid(CSOnA)));
    EXPECT_FALSE(container->CheckIfSystemEnabled(typeid(CSOnA)));
    // The place is keyed by class, so removal also has to look at which instance is leaving; going
    // by class alone, this would empty the place held by the first.
    Object::Destroy(&second->GetGameObject());
    StepFrames(1);
    EXPECT_EQ(container->CatalogedSystem(typeid(CSOnA)), first) << "the refused one leaves no hole";
    Object::Destroy(&first->GetGameObject());
    StepFrames(1);
    EXPECT_FALSE(container->CheckIfSystemCataloged(typeid(CSOnA)));
    EXPECT_THROW(container->AddSystemToCatalog(nullptr, typeid(CSOnA)), ArgumentNullException);
}

TEST_F(SystemsCatalogue, SwitchingByTagOrAllAtOnceTouchesOnlyTheCataloguedSystemsItNames) {
    // One row per way of switching. CSTaggedUiHud carries both tags, so "ui" reaches two systems
    // and "hud" only one.
    struct Case {
        const char* Name;
        std::function<void(SystemsContainer&)> Switch;
        std::vector<bool> Enabled; // CSTaggedUiHud, CSTaggedUi, CSOnA
    };
    const std::vector<Case> cases{
        {"disable ui", [](SystemsContainer& c) { c.DisableSystemsWithTag("ui"); }, {false, false, true}},
        {"disable hud", [](SystemsContainer& c) { c.DisableSystemsWithTag("hud"); }, {false, true, true}},
        {"disable unknown tag", [](SystemsContainer& c) { c.DisableSystemsWithTag("nobody"); }, {true, true, true}},
        {"disable all", [](SystemsContainer& c) { c.DisableAllRegisteredSystems(); }, {false, false, false}},
        {"disable all, enable hud",
         [](SystemsContainer& c) {
             c.DisableAllRegisteredSystems();
             // Disabled systems stay in the catalogue, which lets the tag find them again. Only
             // the one carrying "hud" comes back, hence true, false, false.
             c.EnableSystemsWithTag("hud");
         },
         {true, false, false}},
        {"disable all, enable all",
         [](SystemsContainer& c) {
             c.DisableAllRegisteredSystems();
             c.EnableAllRegisteredSystems();
         },
         {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        StopEngine();
        StartEngine();
        // Created in the order of the columns in Enabled, because the loop below pairs them by
        // index. Each starts enabled.
        std::vector<BaseSystem*> systems{AddSystem<CSTaggedUiHud>(), AddSystem<CSTaggedUi>(), AddSystem<CSOnA>()};
        // Its class is already catalogued, so this instance is refused. It has the "ui" tag all
        // the same, which makes it the one that would be caught if switching searched the scene.
        auto* refused = AddSystem<CSTaggedUi>("Refused");
        c.Switch(*SystemsContainer::Instance());
        for (size_t i = 0; i < systems.size(); ++i) EXPECT_EQ(systems[i]->Enabled(), c.Enabled[i]) << i;
        EXPECT_TRUE(refused->Enabled()) << "a system left out of the catalogue is never switched";
    }
}
