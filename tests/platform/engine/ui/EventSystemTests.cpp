/*
 * Drives simulated pointers through the event system and checks which objects receive which
 * events, and in what order. A press goes to the topmost raycast target under the pointer, then up
 * through its parents to the first object with a handler. Recorder components append what they
 * receive to one shared list, so a test can compare a whole gesture, including the order between
 * objects. Buttons and the layout group are checked through their own results instead.
 */
#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "support/HeadlessFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::UI;
using ::testing::ElementsAre;

namespace {

// Kept outside the components so that the record survives an object destroyed in the middle of a
// gesture. Being global, it also outlives each test, so the fixture empties it before the next
// one.
std::vector<std::string> g_events;

// Takes every pointer event and writes it down as "<object>.<event>".
class PointerRecorder : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler,
                        public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    // Makes the object destroy itself inside its own press handler. The event is noted first, so
    // the press still shows in the record.
    bool DestroySelfOnDown = false;
    void OnPointerDown(PointerEventData&) override {
        Note("down");
        if (DestroySelfOnDown) Object::Destroy(&GetGameObject());
    }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData&) override { Note("beginDrag"); }
    // Only the horizontal movement is noted, cut to a whole number, so tests with drags move along
    // x by whole pixels.
    void OnDrag(PointerEventData& data) override { Note("drag " + std::to_string(static_cast<int>(data.Delta.x))); }
    void OnEndDrag(PointerEventData&) override { Note("endDrag"); }

private:
    // The name of the object is the only thing that tells recorders apart: two on one object write
    // identical entries.
    void Note(const std::string& what) { g_events.push_back(GetGameObject().Name() + "." + what); }
};

class EventSystemTest : public Testing::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        g_events.clear();
        // With no scaler on this canvas one unit is one pixel, so element positions and pointer
        // positions can be compared directly.
        Screen::SetSize(1080, 1920);
        root = GameObject::Create("Canvas");
        root->AddComponent<Canvas>();
    }

    // A 200 x 200 image centred at (x, y) in pixels.
    GameObject* Element(const char* name, GameObject* parent, Vector2 centre) {
        GameObject* object = GameObject::Create(name);
        // A null parent means the canvas root.
        object->GetTransform().SetParent(&(parent ? parent : root)->GetTransform(), false);
        RectTransform& rect = object->AddComponent<Image>()->Rect();
        // Both anchors sit at the parent's lower left corner, so a centre is counted from there.
        // For a child of another element that is the element's corner, not the screen's.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetSizeDelta({200, 200});
        rect.SetAnchoredPosition(centre);
        return object;
    }

    GameObject* root = nullptr;
};

TEST_F(EventSystemTest, TopmostRaycastTargetTakesThePressAndLaterSiblingsDrawOnTop) {
    GameObject* below = Element("Below", nullptr, {500, 500});
    GameObject* above = Element("Above", nullptr, {550, 500});
    below->AddComponent<PointerRecorder>();
    above->AddComponent<PointerRecorder>();
    // Below covers x 400 to 600 and Above 450 to 650. At 520 both are hit and the later sibling
    // wins, while 420 lies only in Below.
    EXPECT_EQ(&EventSystem::RaycastTop({520, 500})->GetGameObject(), above);
    EXPECT_EQ(&EventSystem::RaycastTop({420, 500})->GetGameObject(), below);
    EXPECT_EQ(EventSystem::RaycastTop({900, 900}), nullptr);

    Tap({520, 500});
    EXPECT_THAT(g_events, ElementsAre("Above.down", "Above.up", "Above.click"));

    // Not a raycast target, not blocking raycasts, or inactive: the pointer goes through.
    g_events.clear();
    // Each way of letting the pointer through is undone before the next is tried, so each of the
    // three taps depends on one cause alone.
    above->GetComponent<Image>()->SetRaycastTarget(false);
    Tap({520, 500});
    above->GetComponent<Image>()->SetRaycastTarget(true);
    above->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    Tap({520, 500});
    above->GetComponent<CanvasGroup>()->SetBlocksRaycasts(true);
    above->SetActive(false);
    Tap({520, 500});
    EXPECT_THAT(g_events, ElementsAre("Below.down", "Below.up", "Below.click", "Below.down", "Below.up", "Below.click",
                                      "Below.down", "Below.up", "Below.click"));
}

TEST_F(EventSystemTest, EventsBubbleToTheFirstParentWithAHandler) {
    GameObject* panel = Element("Panel", nullptr, {500, 500});
    panel->AddComponent<PointerRecorder>();
    // The panel's lower left corner is at (400, 400), so the label's centre lands on (500, 500)
    // and it covers the panel exactly. The ray therefore hits the label, and the panel can get the
    // events only by way of its child.
    Element("Label", panel, {100, 100}); // a raycast target without handlers, over the panel
    Tap({500, 500});
    EXPECT_THAT(g_events, ElementsAre("Panel.down", "Panel.up", "Panel.click"));
}

TEST_F(EventSystemTest, EveryHandlerOnTheTakingObjectReceivesTheEvent) {
    GameObject* area = Element("Area", nullptr, {500, 500});
    area->AddComponent<PointerRecorder>();
    area->AddComponent<PointerRecorder>();
    PointerDown({500, 500});
    // The two equal entries come from two components on one object; delivery does not stop at the
    // first handler found.
    EXPECT_THAT(g_events, ElementsAre("Area.down", "Area.down"));
}

TEST_F(EventSystemTest, LayoutGroupCentresTheActiveChildrenAndClosesGaps) {
    GameObject* row = Element("Row", nullptr, {540, 960});
    auto* layout = row->AddComponent<LayoutGroup>();
    layout->SetSpacing(10);
    GameObject* a = Element("A", row, {0, 0});
    GameObject* b = Element("B", row, {0, 0});
    GameObject* c = Element("C", row, {0, 0});
    layout->Arrange();
    // Three children of 200 with two gaps of 10 take 620, so the first centre is at -310 + 100 =
    // -210 and the last at 210. The positions that Element gave the children are overwritten.
    EXPECT_EQ(a->GetComponent<RectTransform>()->AnchoredPosition(), Vector2(-210, 0));
    EXPECT_EQ(c->GetComponent<RectTransform>()->AnchoredPosition(), Vector2(210, 0));
    b->SetActive(false);
    // Arrange is not called again: the layout has to notice the deactivated child during the
    // frame. Two children and one gap take 410, which puts the centres at -105 and 105.
    StepFrames(1);
    EXPECT_EQ(a->GetComponent<RectTransform>()->AnchoredPosition(), Vector2(-105, 0));
    EXPECT_EQ(c->GetComponent<RectTransform>()->AnchoredPosition(), Vector2(105, 0));
}

// The move that passes the threshold delivers both beginDrag and the first drag. Its delta counts
// from the previous move, not from the press: 530 - 505 = 25, then 560 - 530 = 30. The release at
// 560 is still inside the pad, which ends at 600, so a click follows, and endDrag comes last.
TEST_F(EventSystemTest, DragStartsPastTheThresholdAndCancelsNoClickOnTheSameObject) {
    Element("Pad", nullptr, {500, 500})->AddComponent<PointerRecorder>();
    PointerDown({500, 500});
    PointerMove({505, 500}); // under the threshold: no drag yet
    PointerMove({530, 500});
    PointerMove({560, 500});
    PointerUp({560, 500});
    EXPECT_THAT(g_events, ElementsAre("Pad.down", "Pad.beginDrag", "Pad.drag 25", "Pad.drag 30", "Pad.up", "Pad.click", "Pad.endDrag"));
}

// The pressed object still gets its up event when the pointer is released over another one, so a
// handler can leave its pressed state. The click needs press and release on the same object.
TEST_F(EventSystemTest, ReleaseAwayFromThePressedObjectIsNoClick) {
    Element("A", nullptr, {300, 300})->AddComponent<PointerRecorder>();
    Element("B", nullptr, {800, 800});
    PointerDown({300, 300});
    PointerUp({800, 800});
    EXPECT_THAT(g_events, ElementsAre("A.down", "A.up"));
}

// Four taps give two clicks. The second is blocked by the button's own flag and the third by a
// group on the canvas root, which shows that the button also obeys groups above it. The last tap
// shows that switching the group back on is enough to restore clicks.
TEST_F(EventSystemTest, ButtonClicksOnlyWhileInteractable) {
    GameObject* object = Element("Play", nullptr, {540, 960});
    auto* button = object->AddComponent<Button>();
    int clicks = 0;
    auto subscription = button->OnClick().Subscribe([&](Rx::Unit) { ++clicks; });
    Tap({540, 960});
    button->SetInteractable(false);
    Tap({540, 960});
    button->SetInteractable(true);
    auto* group = root->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Tap({540, 960});
    group->SetInteractable(true);
    Tap({540, 960});
    EXPECT_EQ(clicks, 2);
    // The subscriber holds a reference to the local clicks counter, so the subscription is ended
    // before that variable goes away.
    subscription->Dispose();
}

TEST_F(EventSystemTest, AHandlerDestroyedMidGestureIsNeverCalledAgain) {
    GameObject* doomed = Element("Doomed", nullptr, {500, 500});
    doomed->AddComponent<PointerRecorder>()->DestroySelfOnDown = true;
    PointerDown({500, 500});
    // This move of 100 pixels is well past the drag threshold, so a live object would have
    // received beginDrag and drag here, and up on the release.
    PointerMove({600, 500});
    PointerUp({600, 500});
    EXPECT_THAT(g_events, ElementsAre("Doomed.down"));
}

TEST_F(EventSystemTest, WithoutMultiTouchOnlyTheFirstPointerIsFollowed) {
    Element("Left", nullptr, {300, 300})->AddComponent<PointerRecorder>();
    Element("Right", nullptr, {800, 300})->AddComponent<PointerRecorder>();
    EventSystem::SetMultiTouchEnabled(false);
    PointerDown({300, 300}, 0);
    // The second pointer goes down while the first is still held, so it is ignored from press to
    // release, and Right records nothing.
    PointerDown({800, 300}, 1);
    PointerUp({800, 300}, 1);
    PointerUp({300, 300}, 0);
    // The ignored pointer must leave no trace in the pressed state either: once the first one is
    // up, none counts as down.
    EXPECT_FALSE(EventSystem::AnyPointerDown());
    EXPECT_THAT(g_events, ElementsAre("Left.down", "Left.up", "Left.click"));
}

} // namespace
