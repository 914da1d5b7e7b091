/*
 * Provokes an exception in each kind of code the engine calls and checks that it ends up in the
 * log while an unrelated behaviour keeps updating. A case supplies a name and a function that sets
 * up the faulty piece; the test restarts the engine, runs that function, steps frames, destroys
 * the faulty object if there is one and then compares the log with the name. The name ties these
 * together: it must equal the text of the thrown exception, and for behaviour callbacks also the
 * callback's own name.
 */
#include "async/Async.h"
#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "rx/FrameSources.h"
#include "rx/Rx.h"
#include "support/HeadlessFixture.h"
#include "tween/Tweens.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

using namespace Engine;

namespace {

// Throws from the one callback it is told to, every time that callback runs.
class FaultyBehaviour : public Behaviour {
public:
    // Shared by all instances, so only one callback kind can fail at a time. The test clears it
    // after a case.
    static inline std::string FailIn;

protected:
    void Awake() override { FailIf("Awake"); }
    void OnEnable() override { FailIf("OnEnable"); }
    void Start() override { FailIf("Start"); }
    void FixedUpdate() override { FailIf("FixedUpdate"); }
    void Update() override { FailIf("Update"); }
    void LateUpdate() override { FailIf("LateUpdate"); }
    void OnDisable() override { FailIf("OnDisable"); }
    void OnDestroy() override { FailIf("OnDestroy"); }
    void OnTriggerEnter(Collider&) override { FailIf("OnTriggerEnter"); }

private:
    static void FailIf(const char* callback) {
        if (FailIn == callback) throw std::runtime_error(callback);
    }
};

// The healthy bystander: its count shows whether a failure elsewhere cost it a frame.
class UpdateCounter : public Behaviour {
public:
    int Updates = 0;

protected:
    void Update() override { ++Updates; }
};

struct FailureCase {
    const char* Name;
    // Sets up the faulty piece in the running engine; keeps what it needs alive in `keep`.
    std::function<void(Rx::CompositeDisposable& keep)> Arrange;
};

// Outlives the single cases. It yields null once its object is destroyed, so cases that create no
// faulty object do not touch one from an earlier case.
Ref<GameObject> g_faulty;

// Sets FailIn before adding the component, so that callbacks running as early as Awake already
// find it. All cases but the trigger one need nothing more than the component.
void AddFaultyObject(const char* failIn) {
    FaultyBehaviour::FailIn = failIn;
    GameObject* faulty = GameObject::Create("Faulty");
    g_faulty = faulty;
    faulty->AddComponent<FaultyBehaviour>();
    if (std::string(failIn) != "OnTriggerEnter") return;
    // A falling body that enters a trigger volume below it.
    faulty->AddComponent<BoxCollider>();
    faulty->AddComponent<Rigidbody>();
    GameObject* volume = GameObject::Create("Volume");
    volume->GetTransform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
    volume->AddComponent<BoxCollider>()->SetIsTrigger(true);
}

std::string Message(const char* name) { return std::string("Unhandled exception std.runtime_error: ") + name; }

} // namespace

using CallbackFailures = Testing::HeadlessFixture;

// Whatever kind of code the engine calls, an exception escaping it is logged as unhandled and the
// frame goes on: other behaviours keep updating and the engine keeps running frames.
TEST_F(CallbackFailures, AnEscapingExceptionIsLoggedAndTheFrameGoesOnForEveryKindOfCallback) {
    const FailureCase cases[] = {
        {"Awake", [](auto&) { AddFaultyObject("Awake"); }},
        {"OnEnable", [](auto&) { AddFaultyObject("OnEnable"); }},
        {"Start", [](auto&) { AddFaultyObject("Start"); }},
        {"FixedUpdate", [](auto&) { AddFaultyObject("FixedUpdate"); }},
        {"Update", [](auto&) { AddFaultyObject("Update"); }},
        {"LateUpdate", [](auto&) { AddFaultyObject("LateUpdate"); }},
        {"OnDisable", [](auto&) { AddFaultyObject("OnDisable"); }},
        {"OnDestroy", [](auto&) { AddFaultyObject("OnDestroy"); }},
        {"OnTriggerEnter", [](auto&) { AddFaultyObject("OnTriggerEnter"); }},
        {"loop observer",
         [](auto& keep) {
             // Held through a shared pointer so that the disposal closure can be copied and still
             // refer to one subscription.
             auto subscription = std::make_shared<LoopSubscription>(
                 PlayerLoop::Subscribe(LoopTiming::LateUpdate, [] { throw std::runtime_error("loop observer"); }));
             keep.Add(Rx::Disposable::Create([subscription] { subscription->Dispose(); }));
         }},
        {"frame observable",
         [](auto& keep) { keep.Add(Rx::EveryUpdate().Subscribe([](int64_t) { throw std::runtime_error("frame observable"); })); }},
        {"forgotten task",
         [](auto&) {
             // The closure is a temporary that is gone before the coroutine resumes; this works
             // because the body uses no captures.
             [&]() -> Async::Task<void> {
                 co_await Async::NextFrame();
                 throw std::runtime_error("forgotten task");
             }()
                          .Forget();
         }},
        {"tween completion",
         [](auto&) {
             // 0.1 s is 6 frames of 1/60 s, so the completion falls well within the 30 frames
             // stepped.
             Tweens::DOFloat([] { return 0.0f; }, [](float) {}, 1.0f, 0.1f)->OnComplete([] {
                 throw std::runtime_error("tween completion");
             });
         }},
    };
    for (const FailureCase& failure : cases) {
        SCOPED_TRACE(failure.Name);
        // The fixture or the previous case has left an engine running; a fresh one keeps leftovers
        // out of this case's counts.
        StopEngine();
        StartEngine();
        auto* healthy = GameObject::Create("Healthy")->AddComponent<UpdateCounter>();
        Rx::CompositeDisposable keep;
        failure.Arrange(keep);
        StepFrames(30);
        // This is what triggers the OnDisable and OnDestroy cases, and the step that follows lets
        // the destruction take place.
        if (GameObject* faulty = g_faulty.Get()) Object::Destroy(faulty);
        StepFrames(1);
        keep.Clear();
        // 30 frames before the destruction and 1 after it.
        EXPECT_EQ(healthy->Updates, 31) << "the healthy behaviour updated in every frame";
        // At least one, because a callback such as Update throws again in later frames while Awake
        // throws once.
        EXPECT_GE(Log().Count(LogLevel::Error, Message(failure.Name)), 1);
        // Compares all error entries with those carrying the expected message, so a single foreign
        // error makes the counts differ.
        EXPECT_EQ(Log().EntriesAt(LogLevel::Error).size(), static_cast<size_t>(Log().Count(LogLevel::Error, Message(failure.Name))))
            << "nothing else went wrong";
        FaultyBehaviour::FailIn.clear();
        Log().Clear();
    }
}
