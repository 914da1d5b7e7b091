/*
 * Drives the engine headlessly, frame by frame, and checks which callbacks run and in what order,
 * and how time, scenes, lookups and reparenting behave. Recorder components append to the shared
 * g_calls list, which tests compare with an exact sequence. The fixture empties that list before
 * each test, and tests empty it again to look at one phase alone.
 */
#include "engine/Engine.h"
#include "support/HeadlessFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;
using ::testing::ElementsAre;

namespace {

std::vector<std::string> g_calls;

// Records every callback as "<object>.<callback>".
class Recorder : public Behaviour {
public:
    // Off by default, so that per-frame callbacks do not fill the exact lists that most tests
    // compare.
    bool RecordUpdates = false;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override {
        if (RecordUpdates) Note("FixedUpdate");
    }
    void Update() override {
        if (RecordUpdates) Note("Update");
    }
    void LateUpdate() override {
        if (RecordUpdates) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }

private:
    // The name is looked up at each call, so the game object must still be reachable inside
    // OnDisable and OnDestroy.
    void Note(const char* callback) { g_calls.push_back(GetGameObject().Name() + "." + callback); }
};

class EngineLifecycle : public Testing::HeadlessFixture {
protected:
    void SetUp() override {
        // Cleared before the base class sets up, which drops whatever an earlier test left, even
        // during its teardown, but keeps anything recorded from here on.
        g_calls.clear();
        HeadlessFixture::SetUp();
    }
};

CodeTemplate ParentWithChild() {
    return CodeTemplate("Parent", [](GameObject& root) {
        root.AddComponent<Recorder>();
        GameObject* child = GameObject::Create("Child", &root.GetTransform());
        child->AddComponent<Recorder>();
    });
}

} // namespace

TEST_F(EngineLifecycle, InstantiateWakesTheWholeHierarchyBeforeReturningAndStartsBeforeTheFirstUpdate) {
    CodeTemplate source = ParentWithChild();
    GameObject* parent = Object::Instantiate(source);
    EXPECT_THAT(g_calls, ElementsAre("Parent.Awake", "Child.Awake", "Parent.OnEnable", "Child.OnEnable"));
    g_calls.clear();
    // The search includes the parent itself, so both recorders start noting the per-frame
    // callbacks.
    for (auto* recorder : parent->GetComponentsInChildren<Recorder>()) recorder->RecordUpdates = true;
    StepFrames(1);
    // A 1/60 s frame holds no full 0.02 s physics step yet.
    EXPECT_THAT(g_calls, ElementsAre("Parent.Start", "Child.Start", "Parent.Update", "Child.Update", "Parent.LateUpdate",
                                     "Child.LateUpdate"));
    g_calls.clear();
    // Two frames add up to 0.0333 s, which holds one 0.02 s step, so FixedUpdate now runs once,
    // ahead of Update.
    StepFrames(1);
    EXPECT_THAT(g_calls, ElementsAre("Parent.FixedUpdate", "Child.FixedUpdate", "Parent.Update", "Child.Update",
                                     "Parent.LateUpdate", "Child.LateUpdate"));
}

TEST_F(EngineLifecycle, DestroyIsDeferredToTheEndOfTheFrameAndGoesChildrenFirst) {
    CodeTemplate source = ParentWithChild();
    GameObject* parent = Object::Instantiate(source);
    Ref<GameObject> parentRef(parent);
    // Both refs are taken while the objects live. They must notice the destruction, not prevent
    // it.
    Ref<GameObject> childRef(&parent->GetTransform().GetChild(0).GetGameObject());
    StepFrames(1);
    g_calls.clear();
    Object::Destroy(parent);
    EXPECT_TRUE(parentRef) << "still alive until the end of the frame";
    StepFrames(1);
    // The whole hierarchy is disabled before anything is destroyed, and in both passes the child
    // goes before its parent.
    EXPECT_THAT(g_calls, ElementsAre("Child.OnDisable", "Parent.OnDisable", "Child.OnDestroy", "Parent.OnDestroy"));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(childRef.IsMissing());
    // Access through a ref whose object is gone throws; it does not hand out a dangling pointer.
    EXPECT_THROW((void)childRef->Name(), MissingReferenceException);
}

TEST_F(EngineLifecycle, ActivationRunsAwakeOnceAndEnableOnEveryActivation) {
    GameObject* object = GameObject::Create("Object");
    object->SetActive(false);
    object->AddComponent<Recorder>();
    EXPECT_TRUE(g_calls.empty()) << "an inactive object's behaviours do not wake";
    object->SetActive(true);
    object->SetActive(false);
    object->SetActive(true);
    // Awake waits for the first activation and is not repeated by the second. Start is absent
    // because no frame was stepped.
    EXPECT_THAT(g_calls, ElementsAre("Object.Awake", "Object.OnEnable", "Object.OnDisable", "Object.OnEnable"));
}

TEST_F(EngineLifecycle, DeactivatingAParentDisablesChildrenAndADisabledBehaviourDoesNotStart) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", &parent->GetTransform());
    auto* recorder = child->AddComponent<Recorder>();
    // Adding the component to an active object has already run Awake and OnEnable, so this gives
    // OnDisable. Start waits for a frame in which the behaviour is enabled, so the two frames
    // below do not call it.
    recorder->SetEnabled(false);
    StepFrames(2);
    EXPECT_THAT(g_calls, ElementsAre("Child.Awake", "Child.OnEnable", "Child.OnDisable"));
    g_calls.clear();
    parent->SetActive(false);
    // A behaviour is enabled in effect only when its own flag is set and its object is active in
    // the hierarchy. Deactivating the parent gives no second OnDisable, as the recorder is already
    // off, and setting the flag under an inactive parent calls nothing yet.
    recorder->SetEnabled(true);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(g_calls.empty());
    parent->SetActive(true);
    StepFrames(1);
    // Start was only postponed and comes with the first enabled frame, while Awake is not run
    // again.
    EXPECT_THAT(g_calls, ElementsAre("Child.OnEnable", "Child.Start"));
}

namespace {
class Thrower : public Behaviour {
protected:
    void Update() override { throw std::runtime_error("boom"); }
};
class Counter : public Behaviour {
public:
    int Updates = 0;

protected:
    void Update() override { ++Updates; }
};
} // namespace

TEST_F(EngineLifecycle, AnExceptionFromACallbackIsLoggedAndTheFrameGoesOn) {
    GameObject* object = GameObject::Create("Faulty");
    object->AddComponent<Thrower>();
    auto* counter = GameObject::Create("Healthy")->AddComponent<Counter>();
    StepFrames(3);
    // One update in each of the three frames: the other object's exception neither ends the frame
    // nor costs this counter a call.
    EXPECT_EQ(counter->Updates, 3);
    // Three errors for three frames show that the throwing behaviour stays enabled and is called
    // again each time.
    EXPECT_EQ(Log().Count(LogLevel::Error, "Unhandled exception std.runtime_error: boom"), 3);
    // The entry carries the instance ID of the object that threw, which ties the error to its
    // source.
    EXPECT_EQ(Log().EntriesAt(LogLevel::Error).front().ContextId, object->GetInstanceID());
}

TEST_F(EngineLifecycle, PhysicsStepsAreFixedAndCappedPerFrame) {
    struct FixedCounter : Behaviour {
        int Steps = 0;
        float SeenDelta = 0;
        void FixedUpdate() override {
            ++Steps;
            SeenDelta = Time::DeltaTime();
        }
    };
    auto* counter = GameObject::Create("Stepper")->AddComponent<FixedCounter>();
    StepFrames(1); // Start
    counter->Steps = 0;
    AdvanceSeconds(1.0);
    // One second divided by the 0.02 s step gives 50 steps, however the second is split into
    // frames.
    EXPECT_EQ(counter->Steps, 50);
    // Inside FixedUpdate, DeltaTime gives the fixed step and not the length of the frame.
    EXPECT_FLOAT_EQ(counter->SeenDelta, 0.02f);
    counter->Steps = 0;
    StepFrame(2.0); // a stall: at most 1/3 s of steps
    // Sixteen steps cover 0.32 s; a seventeenth would reach 0.34 s and pass the 1/3 s cap. The
    // rest of the two seconds is not caught up in this frame.
    EXPECT_EQ(counter->Steps, 16);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), Time::kMaximumDeltaTime);
}

TEST_F(EngineLifecycle, TimeScaleSlowsGameTimeButNotRealTime) {
    StepFrames(1);
    Time::SetTimeScale(0.5f);
    double game = Time::Now();
    double real = Time::RealtimeSinceStartup();
    StepFrames(60);
    // Sixty frames of 1/60 s make one real second, which at half scale is 0.5 s of game time.
    EXPECT_NEAR(Time::Now() - game, 0.5, 1e-4);
    EXPECT_NEAR(Time::RealtimeSinceStartup() - real, 1.0, 1e-9);
    // The frame delta is scaled too: 1/60 s times 0.5 is 1/120 s.
    EXPECT_NEAR(Time::DeltaTime(), 1.0 / 120.0, 1e-6);
}

TEST_F(EngineLifecycle, SceneLoadReplacesTheSceneAndKeepsObjectsMarkedToSurvive) {
    // The function given here builds the scene's objects and runs when the scene loads, not at
    // registration.
    SceneManager::RegisterScene("Next", [] { GameObject::Create("NewRoot")->AddComponent<Recorder>(); });
    GameObject::Create("Old")->AddComponent<Recorder>();
    GameObject* keeper = GameObject::Create("Keeper");
    keeper->AddComponent<Recorder>();
    Object::DontDestroyOnLoad(keeper);
    StepFrames(1);
    g_calls.clear();
    auto operation = SceneManager::LoadSceneAsync("Next");
    // The load is only queued by the call; the next frame carries it out.
    EXPECT_FALSE(operation->IsDone());
    StepFrames(1);
    EXPECT_TRUE(operation->IsDone());
    // The old scene is gone before the new one is built. Keeper is missing from the list because
    // surviving causes no callbacks, and NewRoot has not started yet.
    EXPECT_THAT(g_calls, ElementsAre("Old.OnDisable", "Old.OnDestroy", "NewRoot.Awake", "NewRoot.OnEnable"));
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Next");
    EXPECT_NE(Object::FindObjectOfType<Recorder>(), nullptr);
    // The two are Keeper's recorder and NewRoot's.
    EXPECT_EQ(Object::FindObjectsOfType<Recorder>().size(), 2u);

    auto missing = SceneManager::LoadSceneAsync("Nowhere");
    StepFrames(1);
    EXPECT_TRUE(missing->IsDone());
    // A finished operation may still have failed, so code that waits for IsDone must also ask
    // Succeeded.
    EXPECT_FALSE(missing->Succeeded());
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Next") << "a failed load keeps the scene";
}

TEST_F(EngineLifecycle, QuitCallsOnApplicationQuitThenUnloadsEverything) {
    GameObject::Create("Object")->AddComponent<Recorder>();
    StepFrames(1);
    g_calls.clear();
    StopEngine();
    // The quit callback comes first, while the object is still enabled and intact.
    EXPECT_THAT(g_calls, ElementsAre("Object.OnApplicationQuit", "Object.OnDisable", "Object.OnDestroy"));
}

TEST_F(EngineLifecycle, FindsLookThroughTheHierarchy) {
    GameObject* root = GameObject::Create("Root");
    GameObject* inactive = GameObject::Create("Inactive", &root->GetTransform());
    inactive->AddComponent<Counter>();
    inactive->SetActive(false);
    GameObject* leaf = GameObject::Create("Leaf", &root->GetTransform());
    auto* counter = leaf->AddComponent<Counter>();
    EXPECT_EQ(root->GetComponentInChildren<Counter>(), counter);
    // With inactive objects included, the inactive child wins because it comes before the leaf in
    // the hierarchy.
    EXPECT_EQ(root->GetComponentInChildren<Counter>(true), inactive->GetComponent<Counter>());
    EXPECT_EQ(root->GetComponentsInChildren<Counter>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Counter>(true).size(), 2u);
    // The upward search begins at the component's own object, so it finds the leaf's transform and
    // not the root's.
    EXPECT_EQ(counter->GetComponentInParent<Transform>(), &leaf->GetTransform());
    EXPECT_EQ(Object::FindObjectOfType<Counter>(), counter);
}

TEST_F(EngineLifecycle, ReparentingKeepsTheWorldPose) {
    GameObject* a = GameObject::Create("A");
    a->GetTransform().SetPosition({1, 2, 3});
    a->GetTransform().SetLocalScale({2, 2, 2});
    a->GetTransform().SetRotation(Math::Euler({0, 90, 0}));
    GameObject* b = GameObject::Create("B");
    b->GetTransform().SetPosition({5, 0, 0});
    b->GetTransform().SetParent(&a->GetTransform());
    Vector3 world = b->GetTransform().Position();
    EXPECT_NEAR(world.x, 5, 1e-4);
    EXPECT_NEAR(world.y, 0, 1e-4);
    EXPECT_NEAR(world.z, 0, 1e-4);
    // To keep a world scale of 1 under a parent scaled by 2, the local scale has to become 0.5.
    EXPECT_NEAR(b->GetTransform().LossyScale().x, 1, 1e-4);
    a->GetTransform().SetParent(&b->GetTransform());
    // The parent is already above B, so this request would close a loop; it is refused with one
    // logged error.
    EXPECT_EQ(Log().Count(LogLevel::Error, "Cannot make a transform a child of its own descendant."), 1);
}
