/*
 * Records which trigger callbacks a physics step delivers, to whom and in what order, and checks
 * what follows when colliders or bodies end while touching. Recorders on the test objects write
 * one text line per callback into a log owned by the fixture, and the tests compare that log, or
 * the lines of one receiver, with the expected sequence. A frame is one step of 0.02 s, so the
 * frame number heading a line dates the event. The last fixture keeps no log and reads resting
 * heights instead.
 */
#include "PhysicsTestScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Engine;
using namespace PhysicsTesting;
using ::testing::ElementsAre;

namespace {

// Every trigger callback as "<frame> <receiver> <Enter|Stay|Exit> <other collider's object>";
// each frame is one physics step here.
class TriggerRecorder : public Behaviour {
public:
    // Note dereferences this without a check, so it must be set before a step can deliver a
    // callback. Record does that right after adding the component.
    std::vector<std::string>* Log = nullptr;
    // Optional reaction of a test. It runs after the Enter line is written, so the line stands
    // even when the reaction destroys or deactivates the other object.
    std::function<void(TriggerRecorder& self, Collider& other)> OnEnter;

protected:
    void OnTriggerEnter(Collider& other) override {
        Note("Enter", other);
        if (OnEnter) OnEnter(*this, other);
    }
    void OnTriggerStay(Collider& other) override { Note("Stay", other); }
    void OnTriggerExit(Collider& other) override { Note("Exit", other); }

private:
    void Note(const char* event, Collider& other) {
        Log->push_back(std::to_string(Time::FrameCount()) + " " + GetGameObject().Name() + " " + event + " " + other.GetGameObject().Name());
    }
};

class PhysicsTrigger : public PhysicsFixture {
protected:
    TriggerRecorder* Record(GameObject& object) {
        auto* recorder = object.AddComponent<TriggerRecorder>();
        recorder->Log = &_log;
        return recorder;
    }
    // A static trigger box of side 2 at the origin.
    GameObject* Zone() {
        GameObject* zone = StaticBox("Zone", Vector3(0.0f), Vector3(2.0f));
        zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
        Record(*zone);
        return zone;
    }
    // A kinematic unit cube: it goes exactly where the test puts it.
    Rigidbody* Cube(const Vector3& position, const std::string& name = "Cube") {
        Rigidbody* cube = BodyBox(name, position);
        cube->SetIsKinematic(true);
        Record(cube->GetGameObject());
        return cube;
    }
    // The lines of one receiver, from the `from`th line of the log on.
    std::vector<std::string> LinesOf(const std::string& receiver, size_t from = 0) const {
        // The receiver's name has a space on both sides, while the other object's name ends the
        // line. For "Cube", "2 Cube Enter Zone" matches and "2 Zone Enter Cube" does not.
        std::vector<std::string> lines;
        for (size_t i = from; i < _log.size(); ++i)
            if (_log[i].find(" " + receiver + " ") != std::string::npos) lines.push_back(_log[i]);
        return lines;
    }

    // Belongs to the fixture, not to the engine, so it outlives a Restart and has to be cleared by
    // hand there.
    std::vector<std::string> _log;
};

} // namespace

TEST_F(PhysicsTrigger, EnterStayAndExitComeOncePerPairAndStep) {
    Zone();
    Rigidbody* cube = Cube({5.0f, 0.0f, 0.0f});
    Steps(1);
    // The zone ends at x = 1 and the moved cube begins at 1.2 - 0.5 = 0.7, so frame 2 enters and
    // frames 3 and 4 stay.
    cube->GetTransform().SetPosition({1.2f, 0.3f, 0.0f}); // a corner inside, the centre outside
    Steps(3);
    cube->GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    Steps(2);
    // The exit comes in frame 5, the first step after the move away, and frame 6 adds nothing. The
    // order within a step is checked too: the zone hears before the cube.
    EXPECT_THAT(_log, ElementsAre("2 Zone Enter Cube", "2 Cube Enter Zone", "3 Zone Stay Cube", "3 Cube Stay Zone", "4 Zone Stay Cube",
                                  "4 Cube Stay Zone", "5 Zone Exit Cube", "5 Cube Exit Zone"));
}

TEST_F(PhysicsTrigger, OverlapIsTheRealShapesNotTheirBounds) {
    Zone();
    // Turned 45° about y and off the zone's corner: the bounds overlap, the boxes do not.
    Rigidbody* cube = Cube({1.6f, 0.0f, 1.6f});
    // The turned cube's bounds reach 0.71 from its centre, down to x = 0.89, and so cut the zone,
    // which ends at 1. Its face towards the zone is 0.5 from the centre, but the zone's corner is
    // 0.6 × √2 = 0.85 away. At 1.3 that distance shrinks to 0.42 and the boxes meet.
    cube->GetTransform().SetRotation(Math::Euler({0.0f, 45.0f, 0.0f}));
    Steps(2);
    EXPECT_THAT(_log, ElementsAre());
    cube->GetTransform().SetPosition({1.3f, 0.0f, 1.3f});
    Steps(1);
    EXPECT_THAT(_log, ElementsAre("3 Zone Enter Cube", "3 Cube Enter Zone"));
}

TEST_F(PhysicsTrigger, ThePairEndsWithAnExitToEachSideThatIsStillThere) {
    enum class End { MoveAway, DisableCollider, DeactivateObject, DestroyObject, DestroyObjectImmediately, DestroyCollider };
    struct Case {
        End How;
        bool OnZone; // the zone's side ends it, else the cube's
        const char* Name;
    };
    const Case cases[] = {
        {End::MoveAway, false, "cube moves away"},
        {End::DisableCollider, false, "cube's collider disabled"},
        {End::DeactivateObject, false, "cube deactivated"},
        {End::DestroyObject, false, "cube destroyed"},
        {End::DestroyObjectImmediately, false, "cube destroyed at once"},
        {End::DestroyCollider, false, "cube's collider destroyed"},
        {End::DisableCollider, true, "zone's collider disabled"},
        {End::DeactivateObject, true, "zone deactivated"},
        {End::DestroyObject, true, "zone destroyed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Frames count from 1 again in the new engine, which the check for a late exit relies on.
        Restart();
        _log.clear();
        GameObject* zone = Zone();
        GameObject* cube = &Cube({0.5f, 0.0f, 0.0f})->GetGameObject();
        // Frame 1 enters and frame 2 stays, so the pair is established before it is ended.
        Steps(2);
        ASSERT_EQ(LinesOf("Zone").size(), 2u);

        GameObject* ended = c.OnZone ? zone : cube;
        const size_t before = _log.size();
        switch (c.How) {
        case End::MoveAway: ended->GetTransform().SetPosition({5.0f, 0.0f, 0.0f}); break;
        case End::DisableCollider: ended->GetComponent<BoxCollider>()->SetEnabled(false); break;
        case End::DeactivateObject: ended->SetActive(false); break;
        case End::DestroyObject: Object::Destroy(ended); break;
        case End::DestroyObjectImmediately: Object::DestroyImmediate(ended); break;
        // Takes away the collider alone. The object and its recorder live on, so this side is
        // still expected to hear an exit.
        case End::DestroyCollider: Object::Destroy(ended->GetComponent<BoxCollider>()); break;
        }
        Steps(3);

        // Each side that still listens hears one exit, after at most the stay of the frame in
        // which the destruction waited for the frame's end, and nothing after it.
        const bool endedSideGone = c.How == End::DeactivateObject || c.How == End::DestroyObject || c.How == End::DestroyObjectImmediately;
        for (const char* side : {"Zone", "Cube"}) {
            const bool isEndedSide = (std::string(side) == "Zone") == c.OnZone;
            std::vector<std::string> lines = LinesOf(side, before);
            if (isEndedSide && endedSideGone) {
                // A side whose object is gone or inactive may have logged a last stay, but must
                // not have heard an exit.
                for (const std::string& line : lines) EXPECT_EQ(line.find("Exit"), std::string::npos) << line;
                continue;
            }
            ASSERT_FALSE(lines.empty()) << side;
            EXPECT_NE(lines.back().find(" Exit "), std::string::npos) << lines.back();
            // stoi reads the leading digits and stops at the space, so "3 Zone Exit Cube" gives 3.
            // Frames 1 and 2 ran before the pair was ended.
            EXPECT_LE(std::stoi(lines.back()), 3) << "late: " << lines.back(); // by the first step after the end
            for (size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_NE(lines[i].find(" Stay "), std::string::npos) << lines[i];
            EXPECT_LE(lines.size(), 2u) << side;
        }
    }
}

TEST_F(PhysicsTrigger, TriggersOverlapStaticCollidersButNotOtherTriggers) {
    StaticBox("Wall", {0.0f, 0.0f, 0.0f}, {4.0f, 4.0f, 0.5f});
    // A static trigger inside the wall, and one on a kinematic body inside it.
    GameObject* inside = StaticBox("Inside", {0.3f, 0.0f, 0.0f}, Vector3(1.0f));
    inside->GetComponent<BoxCollider>()->SetIsTrigger(true);
    Record(*inside);
    // Inside spans x from -0.2 to 0.8 and Carried from -0.8 to 0.2, so the two triggers overlap
    // each other as well. A line between them would break the exact lists below.
    Rigidbody* carried = BodyBox("Carried", {-0.3f, 0.0f, 0.0f});
    carried->SetIsKinematic(true);
    carried->GetComponent<BoxCollider>()->SetIsTrigger(true);
    Record(carried->GetGameObject());
    Steps(2);
    EXPECT_THAT(LinesOf("Inside"), ElementsAre("1 Inside Enter Wall", "2 Inside Stay Wall"));
    EXPECT_THAT(LinesOf("Carried"), ElementsAre("1 Carried Enter Wall", "2 Carried Stay Wall"));
}

TEST_F(PhysicsTrigger, ATriggerOfACompoundBodyAlsoTellsTheBodysObject) {
    // A bucket: a solid floor plate and an inner trigger, both children of the body.
    GameObject* bucketObject = GameObject::Create("Bucket");
    Rigidbody* bucket = bucketObject->AddComponent<Rigidbody>();
    bucket->SetIsKinematic(true);
    Record(*bucketObject);
    // The plate's top is at y = -0.9 and the cube's bottom at 0, so the cube meets the inner
    // trigger alone. Plate and trigger overlap too, but the expected log has no line for that pair
    // within one body.
    StaticBox("Plate", {0.0f, -1.0f, 0.0f}, {3.0f, 0.2f, 3.0f}, &bucket->GetTransform());
    GameObject* inner = StaticBox("Inner", Vector3(0.0f), Vector3(2.0f), &bucket->GetTransform());
    inner->SetTag("BucketInner");
    inner->GetComponent<BoxCollider>()->SetIsTrigger(true);
    Record(*inner);
    std::vector<std::string> tagsSeen;
    Rigidbody* cube = Cube({0.0f, 0.5f, 0.0f});
    cube->GetComponent<TriggerRecorder>()->OnEnter = [&](TriggerRecorder&, Collider& other) { tagsSeen.push_back(other.Tag()); };
    Steps(1);
    EXPECT_THAT(_log, ElementsAre("1 Inner Enter Cube", "1 Bucket Enter Cube", "1 Cube Enter Inner"));
    EXPECT_THAT(tagsSeen, ElementsAre("BucketInner"));
    EXPECT_EQ(inner->GetComponent<BoxCollider>()->AttachedRigidbody(), bucket);
}

TEST_F(PhysicsTrigger, CallbacksMayDestroyDeactivateAndRelayer) {
    GameObject* zone = Zone();
    // Runs while a callback is being delivered, so objects end or change layer in the middle of
    // the engine's own handling of the pair.
    zone->GetComponent<TriggerRecorder>()->OnEnter = [](TriggerRecorder&, Collider& other) {
        GameObject& object = other.GetGameObject();
        if (object.Name() == "Doomed") Object::Destroy(&object);
        if (object.Name() == "Pooled") object.SetActive(false);
        if (object.Name() == "Moved") object.SetLayer(PhysicsSettings::kCollectedBlockLayer);
    };
    float x = -0.6f;
    for (const char* name : {"Doomed", "Pooled", "Moved"}) {
        Rigidbody* cube = BodyBox(name, {x, 3.0f, 0.0f}, Vector3(0.5f));
        Record(cube->GetGameObject());
        x += 0.6f;
    }
    // This is 1.2 s. At 9.81 m/s² a cube needs about 0.93 s to fall the 4.25 that bring its top
    // below the zone's bottom at y = -1, so the pair of the cube that falls through has ended as
    // well.
    Steps(60);
    // Each entered once; the destroyed and the deactivated one left at once, the other fell through.
    for (const char* name : {"Doomed", "Pooled", "Moved"}) {
        std::vector<std::string> zoneLines;
        // Cuts off the frame number, as the frame of the entry depends on the fall: "31 Zone Enter
        // Moved" becomes "Zone Enter Moved".
        for (const std::string& line : LinesOf("Zone"))
            if (line.ends_with(std::string(" ") + name)) zoneLines.push_back(line.substr(line.find(' ') + 1));
        ASSERT_GE(zoneLines.size(), 2u) << name;
        EXPECT_EQ(zoneLines.front(), std::string("Zone Enter ") + name);
        EXPECT_EQ(zoneLines.back(), std::string("Zone Exit ") + name);
    }
}

// ---------------------------------------------------------------------------------------------

class PhysicsDestroy : public PhysicsFixture {};

TEST_F(PhysicsDestroy, BodiesDestroyedInContactLeaveCleanly) {
    enum class What { BottomObject, BottomRigidbody, TopObjectImmediately, WholeStack };
    struct Case {
        What Destroyed;
        float TopRestsAt; // height of the top cube afterwards (when it survives)
    };
    // Without the bottom object the top cube drops to the floor and its centre rests at 0.5.
    // Without just the Rigidbody the bottom collider remains as a static box, and the top cube
    // stays at 1.5. Zero marks the cases in which the top cube itself is destroyed.
    const Case cases[] = {{What::BottomObject, 0.5f}, {What::BottomRigidbody, 1.5f}, {What::TopObjectImmediately, 0.0f}, {What::WholeStack, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Destroyed));
        Restart();
        StaticBox("Floor", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
        GameObject* stack = GameObject::Create("Stack");
        Rigidbody* bottom = BodyBox("Bottom", {0.0f, 0.5f, 0.0f});
        Rigidbody* top = BodyBox("Top", {0.0f, 1.5f, 0.0f});
        bottom->GetTransform().SetParent(&stack->GetTransform());
        top->GetTransform().SetParent(&stack->GetTransform());
        // Tests false once the body is destroyed, so the checks after the steps need not touch the
        // raw pointer.
        Ref<Rigidbody> topRef(top);
        Steps(20); // resting on each other, contacts in place

        switch (c.Destroyed) {
        case What::BottomObject: Object::Destroy(&bottom->GetGameObject()); break;
        case What::BottomRigidbody: Object::Destroy(bottom); break;
        case What::TopObjectImmediately: Object::DestroyImmediate(&top->GetGameObject()); break;
        case What::WholeStack: Object::Destroy(stack); break;
        }
        Steps(100);
        if (c.TopRestsAt > 0.0f) {
            ASSERT_TRUE(topRef);
            EXPECT_NEAR(topRef->GetTransform().Position().y, c.TopRestsAt, 0.03f);
        } else {
            EXPECT_FALSE(topRef);
        }
    }
}
