/*
 * Checks the panel that shows how many cubes of each colour an object still waits for. The fixture
 * builds a canvas, a container and a counter template by hand, and each test passes Init a list of
 * live counts. From then on the tests change only those counts, or the bucket level in the round's
 * data, and read the result off the scene: the counter texts, the icon colours, and the width,
 * scale and visibility of the canvas. The list has to outlive the changes made to it, since the
 * counters follow its entries.
 */
#include "engine/assets/DataTemplate.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "game/AppManagers/MCamera.h"
#include "game/Core/CubeColorInfoForObject.h"
#include "game/Core/ObjectInfoPanel.h"
#include "game/UI/CubeColorInfoUI.h"
#include "game/UI/ScreensScene.h"

namespace {

using Testing::SerializedField;

using Corvane::Tessaroid::Core::CubeColorInfoForObject;
using Corvane::Tessaroid::Core::ObjectInfoPanel;
using Corvane::Tessaroid::UI::CubeColorInfoUI;

// A target object's colour-count panel: a world-space canvas of authored scale 1 with a container
// for the counters, built from the counter template the level files use.
class ObjectInfoPanelTest : public ScreensTesting::ScreensScene {
protected:
    // The camera manager is given a camera above and behind the origin before a panel exists. The
    // camera's own transform doubles as the pivot, as no test here moves it.
    void SetUp() override {
        ScreensScene::SetUp();
        Engine::GameObject* cameraObject = Engine::GameObject::Create("MainCamera");
        cameraObject->GetTransform().SetPosition(Engine::Vector3(0.0f, 10.0f, -10.0f));
        auto* camera = cameraObject->AddComponent<Engine::Camera>();
        CameraTesting::AddConfigured<Corvane::Tessaroid::AppManagers::MCamera>("MCamera", [&](auto& manager) {
            SerializedField<Engine::Ref<Engine::Camera>>(manager, "_mainCamera") = camera;
            SerializedField<Engine::Ref<Engine::Transform>>(manager, "_pivotT") = &cameraObject->GetTransform();
        });
    }

    // The fields point to their targets by object name and component type, so "Count" and "Icon"
    // must stay the same as the names under "children".
    static std::shared_ptr<Engine::DataTemplate> CounterTemplate() {
        return Engine::DataTemplate::FromText("templates/ui/TestCounter.json", R"({
            "name": "Counter",
            "components": [
                {"type": "Engine.UI.RectTransform"},
                {"type": "Corvane.Tessaroid.UI.CubeColorInfoUI", "fields": {
                    "_countText": {"object": "Count", "component": "Engine.UI.TextLabel"},
                    "_icon": {"object": "Icon", "component": "Engine.UI.Image"}}}],
            "children": [
                {"name": "Count", "components": [{"type": "Engine.UI.RectTransform"}, {"type": "Engine.UI.TextLabel"}]},
                {"name": "Icon", "components": [{"type": "Engine.UI.RectTransform"}, {"type": "Engine.UI.Image"}]}]
        })");
    }

    // The bucket level is set first because the panel takes its scale from it when enabled. The
    // object stays inactive while it is put together, so the panel wakes with its template and
    // container already filled in; the three frames let it settle before a test calls Init.
    void CreatePanel(int bucketLevel = 0) {
        Round.Data->BucketLevel.SetValue(bucketLevel);
        Engine::GameObject* object = Engine::GameObject::Create("ObjectInfoPanel");
        object->SetActive(false);
        Engine::GameObject* canvas = Engine::GameObject::Create("Canvas", &object->GetTransform());
        canvas->AddComponent<Engine::UI::RectTransform>();
        canvas->AddComponent<Engine::UI::Canvas>();
        CanvasT = &canvas->GetTransform();
        Engine::GameObject* container = Engine::GameObject::Create("Container", CanvasT);
        container->AddComponent<Engine::UI::RectTransform>();
        Container = &container->GetTransform();
        Panel = object->AddComponent<ObjectInfoPanel>();
        SerializedField<std::shared_ptr<Engine::DataTemplate>>(*Panel, "_itemInfoUIPrefab") = CounterTemplate();
        SerializedField<Engine::Ref<Engine::Transform>>(*Panel, "_container") = Container;
        object->SetActive(true);
        StepFrames(3);
    }

    // The counts left per counter, in the container's order.
    std::vector<std::string> CounterTexts() {
        // Passing true takes in inactive counters too, so a counter that was only hidden would
        // still be listed and fail the comparison.
        std::vector<std::string> texts;
        for (auto* counter : Container->GetComponentsInChildren<CubeColorInfoUI>(true))
            texts.push_back(counter->GetGameObject().GetComponentInChildren<Engine::UI::TextLabel>(true)->Text());
        return texts;
    }

    // All three point into the scene and stay null until CreatePanel has run.
    ObjectInfoPanel* Panel = nullptr;
    Engine::Transform* CanvasT = nullptr;
    Engine::Transform* Container = nullptr;
};

// The texts are compared as a whole list, which checks the number of counters and their order as
// well as the counts.
TEST_F(ObjectInfoPanelTest, OneCounterPerColourRemovedWhenItsCountReachesZero) {
    CreatePanel();
    const Engine::Color colors[] = {Engine::Color::Red(), Engine::Color::Green(), Engine::Color::Blue()};
    // The object keeps its entries for the panel's life; the counters follow their live counts.
    std::vector<CubeColorInfoForObject> live(3);
    // Gives the counts 2, 3 and 4, all different, so a counter tied to the wrong entry would show.
    for (int i = 0; i < 3; ++i) {
        live[i].colorMat = std::make_shared<Engine::Material>(colors[i]);
        live[i].Count.SetValue(2 + i);
    }
    Panel->Init(false, live, nullptr);
    StepFrames(1);
    EXPECT_EQ(CounterTexts(), (std::vector<std::string>{"2", "3", "4"}));
    auto icons = Container->GetComponentsInChildren<Engine::UI::Image>(true);
    ASSERT_EQ(icons.size(), 3u);
    // Each icon takes the colour of its entry's material, in the order of the entries.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(icons[i]->GetColor(), colors[i]) << i;

    // From 2, 3, 4 the second entry drops to 1 and the first to 0. The first counter goes, and the
    // others keep their order: "1", "4".
    live[1].Count.SetValue(1);
    live[0].Count.SetValue(0);
    StepFrames(1);
    EXPECT_EQ(CounterTexts(), (std::vector<std::string>{"1", "4"}));
}

// The count of 3 is still open on purpose: the finished flag alone must hide the panel and keep
// counters from being made.
TEST_F(ObjectInfoPanelTest, AFinishedObjectHidesItsPanel) {
    CreatePanel();
    std::vector<CubeColorInfoForObject> live(1);
    live[0].Count.SetValue(3);
    Panel->Init(true, live, nullptr);
    EXPECT_FALSE(Panel->GetGameObject().ActiveSelf());
    EXPECT_TRUE(CounterTexts().empty());
}

// The backdrop is stretched over the canvas, so the canvas width is what the player sees around the
// counters: it keeps the authored margin around the row of counters still counting.
TEST_F(ObjectInfoPanelTest, CanvasNarrowsAsColoursCompleteAndHidesWithTheLast) {
    CreatePanel();
    // The layout group goes on before Init, so its spacing of 10 is there when the panel works out
    // its width.
    Container->GetGameObject().AddComponent<Engine::UI::LayoutGroup>()->SetSpacing(10.0f);
    auto* canvasRect = CanvasT->GetGameObject().GetComponent<Engine::UI::RectTransform>();
    std::vector<CubeColorInfoForObject> live(3);
    for (auto& info : live) info.Count.SetValue(5);
    // The counter template's own width, whatever its default.
    Engine::GameObject* sample = Engine::Object::Instantiate(*CounterTemplate());
    // Measured on a throwaway copy outside the container, so it does not count as one of the
    // panel's counters.
    const float counter = sample->GetComponent<Engine::UI::RectTransform>()->SizeDelta().x;
    Engine::Object::Destroy(sample);
    ASSERT_GT(counter, 0.0f);
    const float margin = 40.0f;
    // The authored width holds three counters, two gaps and the margin, and must be set before
    // Init. With a counter 100 wide that is 300 + 20 + 40 = 360; two counters then need 200 + 10 +
    // 40 = 250, and one needs 100 + 40 = 140.
    canvasRect->SetSizeDelta(Engine::Vector2(3 * counter + 2 * 10.0f + margin, 140.0f));

    Panel->Init(false, live, nullptr);
    EXPECT_NEAR(canvasRect->SizeDelta().x, 3 * counter + 20.0f + margin, 1e-3f);
    // No frame is stepped between a count change and its check, so the canvas has to resize within
    // SetValue itself. The height must stay at 140 throughout.
    live[2].Count.SetValue(0);
    EXPECT_NEAR(canvasRect->SizeDelta().x, 2 * counter + 10.0f + margin, 1e-3f);
    EXPECT_FLOAT_EQ(canvasRect->SizeDelta().y, 140.0f);
    live[0].Count.SetValue(0);
    EXPECT_NEAR(canvasRect->SizeDelta().x, counter + margin, 1e-3f);
    EXPECT_TRUE(CanvasT->GetGameObject().ActiveSelf());
    // With no counter left the canvas is switched off rather than narrowed to its bare margin; the
    // check just above shows it was still on with one colour to go.
    live[1].Count.SetValue(0);
    EXPECT_FALSE(CanvasT->GetGameObject().ActiveSelf());
}

// Default step 0.05 and maximum 1.5 over an authored scale of 1.
TEST_F(ObjectInfoPanelTest, CanvasGrowsWithTheBucketUpToItsMaximum) {
    CreatePanel();
    // The scale is 1 + 0.05 per level: level 5 gives 1.25 and level 9 gives 1.45. Level 10 reaches
    // 1.5 exactly, and level 14 would give 1.7 but is held at 1.5.
    for (const auto& [level, scale] : std::vector<std::pair<int, float>>{{0, 1.0f}, {5, 1.25f}, {9, 1.45f}, {10, 1.5f}, {14, 1.5f}}) {
        SCOPED_TRACE(level);
        Round.Data->BucketLevel.SetValue(level);
        StepFrames(1);
        // All three axes are checked, since the canvas must grow evenly.
        const Engine::Vector3 s = CanvasT->LocalScale();
        EXPECT_NEAR(s.x, scale, 1e-5f);
        EXPECT_NEAR(s.y, scale, 1e-5f);
        EXPECT_NEAR(s.z, scale, 1e-5f);
    }
}

TEST_F(ObjectInfoPanelTest, ScaleIsTakenAtEnableFromTheCurrentBucketLevel) {
    // The level is 5 before the panel is enabled and does not change afterwards, so 1 + 5 * 0.05 =
    // 1.25 can only come from the value read at enable, not from a change event.
    CreatePanel(5);
    EXPECT_NEAR(CanvasT->LocalScale().x, 1.25f, 1e-5f);
}

} // namespace
