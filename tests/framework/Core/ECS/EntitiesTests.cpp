/*
 * Checks how an entity keeps its set of enabled component types and what the entities container
 * announces about it. Registration takes effect at once, while component changes are gathered and
 * applied at the end of the frame, so the tests mix direct calls with StepFrames and look at the
 * state on both sides. The recorder is made before the objects when registration itself is under
 * test, and later when only subsequent changes should count.
 */
#include "EcsTestTypes.h"

#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <typeindex>
#include <unordered_set>

using namespace Engine;
using namespace EcsTests;

namespace EcsTests {
namespace {

using TypeSet = std::unordered_set<std::type_index>;
// EnabledComponents() holds type indexes, not component pointers, so the expected sets are built
// from these.
const std::type_index kA = typeid(CA), kB = typeid(CB), kC = typeid(CC);

// Puts one counting disposable into the lifetime bag on each enable, so that disposals can be
// matched against disables.
class CHooks : public EntityComponent<CHooks> {
public:
    int Creations = 0, Enables = 0, Disables = 0;
    bool LifetimeDisposedBeforeOnComponentDisable = false;
    int LifetimeDisposals = 0;

protected:
    void OnComponentCreation() override { ++Creations; }
    void OnComponentEnable() override {
        ++Enables;
        LifetimeDisposables.Add(CountingDisposable(LifetimeDisposals));
    }
    void OnComponentDisable() override {
        ++Disables;
        // Disables is already raised here. On the first disable it is 1, and LifetimeDisposals is
        // 1 only if the bag was cleared before this hook; cleared afterwards, it would still be 0
        // and the flag false. Each disable overwrites the flag, so it reports the last one.
        LifetimeDisposedBeforeOnComponentDisable = LifetimeDisposals == Disables;
    }
};

// Switches a component off in its own LateUpdate: a change made after every update still counts
// in the same frame.
class LateSwitcher : public Behaviour {
public:
    EntityComponent<>* Target = nullptr;

protected:
    void LateUpdate() override {
        if (Target) Target->Disable();
        // Cleared so that the switch happens once and later frames leave the component alone.
        Target = nullptr;
    }
};

int CountOf(const Announcements& announcements, const std::string& kind) {
    return static_cast<int>(std::count_if(announcements.Lines.begin(), announcements.Lines.end(),
                                          [&](const Announcements::Line& line) { return line.Kind == kind; }));
}

} // namespace
} // namespace EcsTests

class EntityRegistration : public Testing::HeadlessFixture, public ::testing::WithParamInterface<bool> {};

// With an entity placed beside the components, or one added by the first component to start.
TEST_P(EntityRegistration, AnEntityRegistersEmptyAndLearnsItsComponentsAtTheEndOfTheFirstFrame) {
    const bool withEntity = GetParam();
    // Subscribed before the object exists, because a placed entity is registered inside
    // MakeObject.
    Announcements announcements(*EntitiesContainer::Instance());
    GameObject* object = MakeObject<CA, CB>("Crate", withEntity);
    auto* entity = object->GetComponent<Entity>();
    if (withEntity) {
        ASSERT_NE(entity, nullptr);
        EXPECT_TRUE(EntitiesContainer::Instance()->IsRegistered(entity));
        EXPECT_TRUE(entity->EnabledComponents().empty()) << "registered before any component has started";
    } else {
        EXPECT_EQ(entity, nullptr) << "the entity comes with the first component's start";
    }

    StepFrames(1);
    entity = object->GetComponent<Entity>();
    ASSERT_NE(entity, nullptr);
    // Without a placed entity, the second component to start must find the one that the first
    // added, not add another.
    EXPECT_EQ(object->GetComponents<Entity>().size(), 1u);
    EXPECT_EQ(entity->EnabledComponents(), (TypeSet{kA, kB}));
    // Both variants give the same two lines: two components starting in one frame make one update,
    // and the registration precedes it.
    EXPECT_EQ(announcements.Lines, (std::vector<Announcements::Line>{{"registered", entity}, {"updated", entity}}));
    EXPECT_EQ(object->GetComponent<CA>()->Entity(), entity);

    StepFrames(3);
    EXPECT_EQ(announcements.Lines.size(), 2u) << "no update without a change";
}

INSTANTIATE_TEST_SUITE_P(PlacedOrAdded, EntityRegistration, ::testing::Bool());

using EntityUpdates = Testing::HeadlessFixture;

TEST_F(EntityUpdates, ChangesWithinAFrameMakeOneUpdateAtItsEnd) {
    GameObject* object = MakeObject<CA, CB>("Crate", true);
    auto* entity = object->GetComponent<Entity>();
    auto* b = object->GetComponent<CB>();
    StepFrames(1);
    Announcements announcements(*EntitiesContainer::Instance());

    // Off and on again leaves the set as it was, yet one update is expected: it is announced for
    // the change, not for a different result.
    b->Disable();
    EXPECT_EQ(entity->EnabledComponents(), (TypeSet{kA, kB})) << "nothing changes before the end of the frame";
    b->Enable();
    StepFrames(1);
    EXPECT_EQ(CountOf(announcements, "updated"), 1);
    EXPECT_EQ(entity->EnabledComponents(), (TypeSet{kA, kB}));

    b->Disable();
    StepFrames(1);
    EXPECT_EQ(CountOf(announcements, "updated"), 2);
    EXPECT_EQ(entity->EnabledComponents(), (TypeSet{kA}));

    // A change made after the frame's updates, in a LateUpdate, still lands in that frame.
    GameObject::Create("Switcher")->AddComponent<LateSwitcher>()->Target = object->GetComponent<CA>();
    StepFrames(1);
    EXPECT_EQ(CountOf(announcements, "updated"), 3);
    EXPECT_TRUE(entity->EnabledComponents().empty());
}

// The frame's picture already shows what the systems made of the frame's changes: the update runs
// after the late updates, before rendering.
TEST_F(EntityUpdates, TheUpdateLandsBeforeTheFrameIsDrawn) {
    GameObject* object = MakeObject<CA, CB>("Crate", true);
    auto* entity = object->GetComponent<Entity>();
    StepFrames(1);
    TypeSet seenWhileDrawing;
    // Copies the set as it stands during drawing. A check after StepFrames alone could not tell an
    // update made before drawing from one made after it.
    Runtime().SetRenderer([&] { seenWhileDrawing = entity->EnabledComponents(); });
    object->GetComponent<CB>()->Disable();
    StepFrames(1);
    // The callback refers to locals of this test, so it is removed before they go out of scope.
    Runtime().SetRenderer(nullptr);
    EXPECT_EQ(seenWhileDrawing, (TypeSet{kA}));
}

TEST_F(EntityUpdates, EnableComponentAddsAnEnabledComponentThatCountsFromTheFrameItStarts) {
    GameObject* object = MakeObject<CA>("Crate", true);
    auto* entity = object->GetComponent<Entity>();
    StepFrames(1);
    ASSERT_EQ(entity->EComponent<CC>(), nullptr);

    entity->EnableComponent<CC>();
    CC* c = entity->EComponent<CC>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(object->GetComponent<CC>(), c);
    EXPECT_TRUE(c->Enabled());
    EXPECT_EQ(entity->AddEComponent<CC>(), c) << "no second component of a class";
    // The new component is enabled but has not started, so the set lacks it until the next frame
    // ends.
    EXPECT_EQ(entity->EnabledComponents(), (TypeSet{kA}));
    StepFrames(1);
    EXPECT_EQ(entity->EnabledComponents(), (TypeSet{kA, kC}));

    entity->DisableComponent<CC>();
    entity->DisableComponent<CB>(); // none on the object: nothing happens
    EXPECT_EQ(entity->EComponent<CB>(), nullptr);
    StepFrames(1);
    EXPECT_EQ(entity->EnabledComponents(), (TypeSet{kA}));
    EXPECT_EQ(entity->EComponent<CC>(), c) << "a disabled component is still the entity's";
}

TEST_F(EntityUpdates, GetAllEntitiesListsRegisteredEntitiesWhoseComponentWasEnabledAtTheLastUpdate) {
    auto* ab = MakeObject<CA, CB>("AB", true)->GetComponent<Entity>();
    auto* b = MakeObject<CB>("B", true)->GetComponent<Entity>();
    GameObject* hidden = MakeObject<CA, CB>("Hidden", true);
    StepFrames(1);
    // Takes the entity out of the container at once: with no further frame it is missing from both
    // lists below, though its last computed set held A and B.
    hidden->SetActive(false);

    EXPECT_EQ(EntityComponent<CA>::GetAllEntities(), (std::vector<Entity*>{ab}));
    EXPECT_EQ(EntityComponent<CB>::GetAllEntities(), (std::vector<Entity*>{ab, b}));
    EXPECT_TRUE(EntityComponent<CC>::GetAllEntities().empty());

    ab->DisableComponent<CA>();
    EXPECT_EQ(EntityComponent<CA>::GetAllEntities(), (std::vector<Entity*>{ab})) << "until the end of the frame";
    StepFrames(1);
    EXPECT_TRUE(EntityComponent<CA>::GetAllEntities().empty());
}

TEST_F(EntityUpdates, TheContainerAnnouncesOnlyRealChanges) {
    EntitiesContainer* container = EntitiesContainer::Instance();
    auto* entity = MakeObject<CA>("Crate", true)->GetComponent<Entity>();
    Announcements announcements(*container);

    // MakeObject has already registered the entity, so this adds no line. Of the next three calls
    // only the first unregistration adds one; the repeat and the update of an unregistered entity
    // are silent. Registering and updating again add two, which makes three.
    container->RegisterEntity(entity);
    EXPECT_TRUE(announcements.Lines.empty()) << "already registered";
    container->UnregisterEntity(entity);
    container->UnregisterEntity(entity);
    container->UpdateEntityRegistration(entity);
    EXPECT_EQ(announcements.Lines, (std::vector<Announcements::Line>{{"unregistered", entity}}));
    container->RegisterEntity(entity);
    container->UpdateEntityRegistration(entity);
    EXPECT_EQ(announcements.Lines.back(), (Announcements::Line{"updated", entity}));
    EXPECT_EQ(announcements.Lines.size(), 3u);
}

TEST_F(EntityUpdates, AnInactiveObjectKeepsItsLastComponentsAndItsEntityLeavesWhileInactive) {
    GameObject* object = MakeObject<CA, CB>("Crate", true);
    auto* entity = object->GetComponent<Entity>();
    StepFrames(1);
    Announcements announcements(*EntitiesContainer::Instance());

    object->SetActive(false);
    // Called directly instead of waiting for a frame. On an inactive object it neither recomputes
    // the set nor announces an update, so the only "updated" line expected below comes after the
    // reactivation.
    entity->UpdateRegistration();
    EXPECT_EQ(entity->EnabledComponents(), (TypeSet{kA, kB})) << "not recomputed while inactive";
    object->SetActive(true);
    StepFrames(1);
    EXPECT_EQ(announcements.Lines,
              (std::vector<Announcements::Line>{{"unregistered", entity}, {"registered", entity}, {"updated", entity}}));
    EXPECT_EQ(entity->EnabledComponents(), (TypeSet{kA, kB}));
}

TEST_F(EntityUpdates, ComponentHooksFollowTheLifecycleAndTheLifetimeBagClearsFirstOnDisable) {
    GameObject* object = MakeObject<CHooks>("Hooks", false);
    auto* hooks = object->GetComponent<CHooks>();
    StepFrames(1);
    hooks->Disable();
    hooks->Disable(); // already off
    hooks->Enable();
    object->SetActive(false);
    // The two enables are the initial one and the Enable() after the Disable() pair. The two
    // disables are the first Disable() and the deactivation of the object, since the second
    // Disable() finds the component already off. Switching does not repeat the creation hook.
    EXPECT_EQ(hooks->Creations, 1);
    EXPECT_EQ(hooks->Enables, 2);
    EXPECT_EQ(hooks->Disables, 2);
    EXPECT_EQ(hooks->LifetimeDisposals, 2);
    EXPECT_TRUE(hooks->LifetimeDisposedBeforeOnComponentDisable);
}

TEST_F(EntityUpdates, TwoComponentsOfOneClassOnAnObjectFailTheEntitysCreation) {
    GameObject* object = GameObject::Create("Twice");
    object->AddComponent<CA>();
    object->AddComponent<CA>();
    auto* entity = object->AddComponent<Entity>();
    // The entity's creation keys the components by class, so the second CA collides with the
    // first. The exception does not reach the test; it is logged as one error.
    EXPECT_EQ(Log().Count(LogLevel::Error,
                          "Unhandled exception std.invalid_argument: An item with the same key has already been added. Key: EcsTests.CA"),
              1);
    StepFrames(1);
    EXPECT_FALSE(EntitiesContainer::Instance()->IsRegistered(entity));
}

TEST_F(EntityUpdates, AComponentDestroyedOnItsOwnLeavesTheEnabledSetWhenItIsDestroyed) {
    GameObject* object = MakeObject<CA, CB>("Crate", true);
    auto* entity = object->GetComponent<Entity>();
    StepFrames(1);
    Announcements announcements(*EntitiesContainer::Instance());

    // Nothing calls Disable() here, so the destruction itself has to count as a change: by the end
    // of this frame the type is out of the set and lookup by class gives null, not a dangling
    // pointer.
    Object::Destroy(object->GetComponent<CB>());
    StepFrames(1);
    EXPECT_EQ(object->GetComponent<CB>(), nullptr);
    EXPECT_EQ(entity->EnabledComponents(), (TypeSet{kA}));
    EXPECT_EQ(entity->EComponent<CB>(), nullptr);
    // A further frame shows that the destroyed component does not keep marking its entity as
    // changed.
    StepFrames(1);
    EXPECT_EQ(CountOf(announcements, "updated"), 1) << "one update for the destruction, none after";

    // A leftover entry for CB would either be returned here as an existing component or collide
    // with the new one.
    CB* again = entity->AddEComponent<CB>();
    EXPECT_EQ(entity->EComponent<CB>(), again) << "the destroyed component's entry is taken by the new one";
    StepFrames(1);
    EXPECT_EQ(entity->EnabledComponents(), (TypeSet{kA, kB}));
}
