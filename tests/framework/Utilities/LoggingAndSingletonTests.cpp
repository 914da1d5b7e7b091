/*
 * Checks how behaviours and systems tag their log lines, and how a singleton is found, created,
 * kept across scene loads and shut down. The logging tests write through a component and compare
 * level, text and context id in the captured log. The singleton tests follow one instance from its
 * first lookup, which may run its Awake, to its destruction, after which lookups yield null with a
 * warning. Scene loads and destruction need a frame step before their results can be read.
 */
#include "engine/Engine.h"
#include "framework/Utilities/DontDestroyOnSceneLoad.h"
#include "framework/Utilities/MBSystemWithLog.h"
#include "framework/Utilities/MBWithLog.h"
#include "framework/Utilities/Singleton.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace Corvane::Tessaroid::AppCore {
namespace {
// The class has the same name as its enclosing namespace, so the expected tag shows that just the
// last part of the qualified name is used.
class AppCore : public Ferrokit::Utilities::MBWithLog {};
} // namespace
} // namespace Corvane::Tessaroid::AppCore

namespace {
class CSColorSchemePictureColor : public Ferrokit::Utilities::MBSystemWithLog {};
class TaggedEntity : public Behaviour {};
class Solo : public Ferrokit::Utilities::Singleton<Solo> {
public:
    int Awakes = 0;

protected:
    void Awake() override {
        ++Awakes;
        // When a lookup creates the instance, Awake runs inside that lookup. The nested call must
        // return this very object instead of starting to create another.
        seenSelf = Instance() == this;
    }

public:
    bool seenSelf = false;
};
} // namespace

using BehaviourLogging = Testing::HeadlessFixture;

TEST_F(BehaviourLogging, LinesAreTaggedWithTheShortClassNameAndCarryTheObject) {
    GameObject* object = GameObject::Create("Core");
    auto* core = object->AddComponent<Corvane::Tessaroid::AppCore::AppCore>();
    core->Log("x");
    core->LogWarning(42);
    // A null message is accepted and treated as empty text, so the line is still written with its
    // tag.
    core->LogError(nullptr);
    auto entries = Log().Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].Level, LogLevel::Info);
    EXPECT_EQ(entries[0].Text, "<b>[AppCore]:</b> x");
    EXPECT_EQ(entries[0].ContextId, object->GetInstanceID());
    EXPECT_EQ(entries[1].Level, LogLevel::Warning);
    EXPECT_EQ(entries[1].Text, "<b>[AppCore]:</b> 42");
    EXPECT_EQ(entries[2].Text, "<b>[AppCore]:</b> ") << "a null message writes the tag alone";
}

TEST_F(BehaviourLogging, ALineFromADyingObjectIsWrittenWithoutContext) {
    GameObject* object = GameObject::Create("Core");
    auto* core = object->AddComponent<Corvane::Tessaroid::AppCore::AppCore>();
    Object::Destroy(object);
    // No frame has run since Destroy, so the component can still be called. Its object already
    // counts as gone, and the line therefore carries context id 0.
    core->Log("going");
    ASSERT_EQ(Log().Entries().size(), 1u);
    EXPECT_EQ(Log().Entries()[0].Text, "<b>[AppCore]:</b> going");
    EXPECT_EQ(Log().Entries()[0].ContextId, 0);
}

TEST_F(BehaviourLogging, SystemsTagTheirClassAndTheEntitysObject) {
    auto* system = GameObject::Create("Systems")->AddComponent<CSColorSchemePictureColor>();
    GameObject* entityObject = GameObject::Create("Logo");
    auto* entity = entityObject->AddComponent<TaggedEntity>();
    // The tag joins the system's class with the name of the entity's object, and the context is
    // that object too, not the one that holds the system.
    system->ELogError("no colour", *entity);
    ASSERT_EQ(Log().Entries().size(), 1u);
    EXPECT_EQ(Log().Entries()[0].Text, "<b>[CSColorSchemePictureColor, Logo]:</b> no colour");
    EXPECT_EQ(Log().Entries()[0].ContextId, entityObject->GetInstanceID());
}

using SingletonLookup = Testing::HeadlessFixture;

TEST_F(SingletonLookup, TheFirstLookUpCreatesASurvivingInstanceThatLaterLookUpsReturn) {
    SceneManager::RegisterScene("Other", [] {});
    Solo* first = Solo::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetGameObject().Name(), "Solo");
    EXPECT_TRUE(first->seenSelf) << "its own Awake already finds it";
    SceneManager::LoadSceneAsync("Other");
    // The load finishes within this frame, and the objects of the old scene that are not marked to
    // survive go with it.
    StepFrames(1);
    EXPECT_EQ(Solo::Instance(), first);
    // A single Awake shows that the same instance was kept, not replaced by a new one after the
    // load.
    EXPECT_EQ(first->Awakes, 1);
}

TEST_F(SingletonLookup, AnInstancePlacedInTheSceneIsFoundAndNotMarkedToSurvive) {
    SceneManager::RegisterScene("Other", [] {});
    Solo* placed = GameObject::Create("Placed")->AddComponent<Solo>();
    EXPECT_EQ(Solo::Instance(), placed);
    // The lookup leaves a placed instance in the scene where it was created, so it shares the
    // lifetime of that scene.
    EXPECT_EQ(placed->GetGameObject().GetScene()->Name(), "Untitled");
}

TEST_F(SingletonLookup, DestroyingTheInstanceShutsTheSingletonDownForGood) {
    Solo* first = Solo::Instance();
    Object::Destroy(&first->GetGameObject());
    StepFrames(1);
    // Two lookups are made to show that the shutdown lasts and that each of them writes its own
    // warning, hence the count of 2 below.
    EXPECT_EQ(Solo::Instance(), nullptr);
    EXPECT_EQ(Solo::Instance(), nullptr);
    EXPECT_EQ(Log().Count(LogLevel::Warning, "[Singleton] Instance '(anonymous namespace).Solo' already destroyed. Returning null."), 2);
    EXPECT_EQ(Object::FindObjectOfType<Solo>(), nullptr) << "no new instance is created";
}

TEST_F(SingletonLookup, AfterTheAppStartsToQuitLookUpsWarnAndYieldNull) {
    // Asks for the singleton while the scenes unload, after OnApplicationQuit.
    struct Asker : Behaviour {
        bool* SawNull;
        explicit Asker(bool* sawNull) : SawNull(sawNull) {}
        // Runs while the engine is stopping and writes through a pointer to the test's local flag,
        // which is still alive because StopEngine returns before the test does.
        void OnDestroy() override { *SawNull = Solo::Instance() == nullptr; }
    };
    bool sawNull = false;
    // The result is not needed; the call makes the singleton exist before the engine stops.
    Solo::Instance();
    GameObject::Create("Asker")->AddComponent<Asker>(&sawNull);
    StopEngine();
    EXPECT_TRUE(sawNull);
    EXPECT_EQ(Log().Count(LogLevel::Warning, "[Singleton] Instance '(anonymous namespace).Solo' already destroyed. Returning null."), 1);
}

TEST_F(SingletonLookup, DontDestroyOnSceneLoadKeepsItsObjectWithChildren) {
    SceneManager::RegisterScene("Other", [] {});
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", &root->GetTransform());
    // A raw pointer could not tell whether the object was destroyed, whereas the Ref converts to
    // false once it is gone.
    Ref<GameObject> childRef(child);
    // The component sits on a sibling of the checked child, so the child survives only if the
    // whole hierarchy under the root is kept.
    GameObject::Create("Marker", &root->GetTransform())->AddComponent<Ferrokit::Utilities::DontDestroyOnSceneLoad>();
    SceneManager::LoadSceneAsync("Other");
    StepFrames(1);
    EXPECT_TRUE(childRef);
}
