/*
 * Counts a coroutine's steps in an int owned by the test, to show that StartCoroutine takes the
 * first step itself, each frame one more, and deactivating the object ends it.
 */
#include "engine/Engine.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {
class CountingRoutine : public IRoutine {
public:
    CountingRoutine(int* steps, int length) : _steps(steps), _length(length) {}
    // Counts before it compares: with length 3 the calls return true, true, false, so the count
    // stops at 3.
    bool MoveNext() override { return ++*_steps < _length; }

private:
    int* _steps;
    int _length;
};
class Host : public Behaviour {};
} // namespace

using EngineRoutines = Testing::HeadlessFixture;

TEST_F(EngineRoutines, FirstStepRunsInsideStartThenOncePerFrameUntilItEnds) {
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    int steps = 0;
    host->StartCoroutine(std::make_unique<CountingRoutine>(&steps, 3));
    EXPECT_EQ(steps, 1);
    StepFrames(5);
    EXPECT_EQ(steps, 3);
}

TEST_F(EngineRoutines, DeactivationStopsRoutinesAndAnInactiveBehaviourCannotStartOne) {
    GameObject* object = GameObject::Create("Host");
    auto* host = object->AddComponent<Host>();
    int steps = 0;
    host->StartCoroutine(std::make_unique<CountingRoutine>(&steps, 100));
    StepFrames(2);
    object->SetActive(false);
    StepFrames(2);
    // One step from the start and two from the active frames; the frames after SetActive(false)
    // add none.
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(host->StartCoroutine(std::make_unique<CountingRoutine>(&steps, 100)));
    EXPECT_EQ(Log().CountContaining(LogLevel::Error, "is inactive"), 1);
}
