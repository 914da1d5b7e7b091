#include "game/settings/ShippedGame.h"

#include "engine/rendering/Camera.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "game/AppCore/AppLoader.h"
#include "game/AppManagers/MWorld.h"
#include "game/Core/ObjectFromVoxels.h"
#include "game/Core/ObjectInfoPanel.h"
#include "game/DataContainers/LevelData.h"
#include "game/UI/UIPLevelIndicator.h"
#include "game/UI/UIPRoundProgress.h"
#include "game/UI/UIWGameplay.h"
#include "viewkit/HyperCasual/UIManager.h"
#include "viewkit/HyperCasual/UISettingsView.h"
#include "viewkit/UIBaseCanvas.h"
#include "viewkit/UIButton.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace ShippedTesting;
using Corvane::Tessaroid::DataContainers::LevelData;
using Corvane::Tessaroid::UI::UIWGameplay;
using Corvane::Tessaroid::UI::UIWMain;
using Corvane::Tessaroid::UI::UIWRoundEnd;
using Ferrokit::Core::ManagersCore::Managers;
using Ferrokit::Core::UI::UIM;
namespace AM = Corvane::Tessaroid::AppManagers;

struct WindowShape {
    int Width, Height;
};
// Portrait as shipped, landscape, and the smallest window the game allows.
constexpr WindowShape kShapes[] = {{720, 1280}, {1280, 720}, {360, 640}};

// A text or a button the player sees, with its rectangle in screen pixels.
struct ScreenElement {
    const Engine::GameObject* Object;
    Engine::Rect Area;
    std::string Name;
};

std::string PathOf(const Engine::GameObject& object) {
    std::string path = object.Name();
    for (const Engine::Transform* parent = object.GetTransform().Parent(); parent; parent = parent->Parent())
        path = parent->GetGameObject().Name() + "/" + path;
    return path;
}

bool IsAncestor(const Engine::GameObject& maybeAncestor, const Engine::GameObject& object) {
    for (const Engine::Transform* parent = object.GetTransform().Parent(); parent; parent = parent->Parent())
        if (&parent->GetGameObject() == &maybeAncestor) return true;
    return false;
}

bool OnScreenSpaceCanvas(const Engine::Component& component) {
    const auto* rect = component.GetComponent<Engine::UI::RectTransform>();
    const Engine::UI::Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
    return canvas && canvas->GetRenderMode() == Engine::UI::RenderMode::ScreenSpaceOverlay;
}

// Every visible text with something to read and every visible button on the screen-space canvases
// (only those below `within`, when given: a popup covers what lies under it).
std::vector<ScreenElement> VisibleElements(const Engine::GameObject* within = nullptr) {
    std::vector<ScreenElement> elements;
    auto add = [&](const Engine::Component& component) {
        const Engine::GameObject& object = component.GetGameObject();
        if (!object.ActiveInHierarchy() || !OnScreenSpaceCanvas(component)) return;
        if (within && !IsAncestor(*within, object)) return;
        if (Engine::UI::CanvasGroup::EffectiveAlpha(object) < 0.05f) return;
        elements.push_back({&object, component.GetComponent<Engine::UI::RectTransform>()->ScreenRect(), PathOf(object)});
    };
    for (const auto* label : Engine::Object::FindObjectsOfType<Engine::UI::TextLabel>())
        if (!label->Text().empty() && label->GetColor().a > 0.05f) add(*label);
    for (const auto* button : Engine::Object::FindObjectsOfType<Engine::UI::Button>()) add(*button);
    return elements;
}

bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
    constexpr float slack = 0.5f; // touching edges are not an overlap
    return a.X + slack < b.X + b.Width && b.X + slack < a.X + a.Width && a.Y + slack < b.Y + b.Height && b.Y + slack < a.Y + a.Height;
}

bool Inside(const Engine::Rect& area, const Engine::Rect& screen) {
    constexpr float slack = 0.5f;
    return area.X >= screen.X - slack && area.Y >= screen.Y - slack && area.X + area.Width <= screen.X + screen.Width + slack &&
           area.Y + area.Height <= screen.Y + screen.Height + slack;
}

std::string Describe(const Engine::Rect& r) {
    std::ostringstream text;
    text << "(" << r.X << ", " << r.Y << ", " << r.Width << " x " << r.Height << ")";
    return text.str();
}

// No text or button is cut off by the screen's edge or the safe area, and none covers another
// (a button's own label lies inside it, which is its place).
void ExpectWholeAndApart(const std::string& screenName, const Engine::GameObject* within = nullptr) {
    const std::vector<ScreenElement> elements = VisibleElements(within);
    EXPECT_FALSE(elements.empty()) << screenName;
    const Engine::Rect screen = Engine::Screen::SafeArea();
    for (size_t i = 0; i < elements.size(); ++i) {
        const ScreenElement& a = elements[i];
        EXPECT_TRUE(Inside(a.Area, screen)) << screenName << ": " << a.Name << " " << Describe(a.Area) << " leaves the screen "
                                            << Describe(screen);
        for (size_t j = i + 1; j < elements.size(); ++j) {
            const ScreenElement& b = elements[j];
            if (IsAncestor(*a.Object, *b.Object) || IsAncestor(*b.Object, *a.Object)) continue;
            EXPECT_FALSE(Overlap(a.Area, b.Area)) << screenName << ": " << a.Name << " " << Describe(a.Area) << " overlaps " << b.Name
                                                  << " " << Describe(b.Area);
        }
    }
}

class ScreenLayout : public ShippedGame, public ::testing::WithParamInterface<WindowShape> {
protected:
    void SetUp() override {
        ShippedGame::SetUp();
        Engine::Screen::SetSize(GetParam().Width, GetParam().Height);
        Engine::Screen::SetSafeArea(Engine::Rect{0, 0, static_cast<float>(GetParam().Width), static_cast<float>(GetParam().Height)});
    }
    std::string Shape(const char* screen) const {
        return std::string(screen) + " at " + std::to_string(GetParam().Width) + "x" + std::to_string(GetParam().Height);
    }
};

TEST_P(ScreenLayout, EveryScreenShowsItsTextsAndButtonsWholeAndApart) {
    StepFrames(2);
    ExpectWholeAndApart(Shape("the loading screen"));

    ASSERT_TRUE(WaitForMenu());
    // The menu takes taps while the loading screen fades over it, its title on the menu's; the
    // menu is measured once that has gone.
    ASSERT_TRUE(StepUntil([] { return Engine::Object::FindObjectOfType<Corvane::Tessaroid::AppCore::AppLoader>() == nullptr; }, 10.0));
    ExpectWholeAndApart(Shape("the main menu"));

    auto* settings = UIM::ResolveUIEntity<Corvane::Tessaroid::UI::UIPSettings>();
    TapOn(settings->SettingsButton());
    StepFrames(40);
    ExpectWholeAndApart(Shape("the settings fold-out"));
    TapOn(settings->InfoButton());
    StepFrames(60);
    auto* kit = Engine::Object::FindObjectOfType<Corvane::FrameworkUI::HyperCasual::UIManager>();
    ASSERT_NE(kit, nullptr);
    auto* popup = kit->SettingsCanvas()->GetComponentInChildren<Corvane::FrameworkUI::HyperCasual::UISettingsView>();
    ASSERT_TRUE(Shown(popup));
    ExpectWholeAndApart(Shape("the settings popup"), &kit->SettingsCanvas()->GetGameObject());
    for (auto* button : popup->GetComponentsInChildren<Corvane::FrameworkUI::UIButton>())
        if (!button->OnClick().PersistentCalls().empty() && button->OnClick().PersistentCalls()[0].Method == "ClickHideSettingsButtonHandler")
            TapOn(button);
    StepFrames(60);
    TapOn(settings->SettingsButton()); // folds the settings back in
    StepFrames(40);

    TapOn(UIM::ResolveUIEntity<UIWMain>()->PlayButton());
    ASSERT_TRUE(StepUntil([] { return Shown(UIM::ResolveUIEntity<UIWGameplay>()); }, 10.0));
    StepFrames(90);
    ExpectWholeAndApart(Shape("the round (with the first-round hint)"));

    // The colour-count panels float over the targets: whole on the screen, and clear of the
    // level label and the build bar.
    const std::vector<ScreenElement> hud = VisibleElements();
    for (const auto* panel : Engine::Object::FindObjectsOfType<Corvane::Tessaroid::Core::ObjectInfoPanel>()) {
        auto* canvas = panel->GetComponentInChildren<Engine::UI::Canvas>();
        if (!canvas || !canvas->GetGameObject().ActiveInHierarchy()) continue;
        const Engine::Rect area = canvas->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
        EXPECT_TRUE(Inside(area, Engine::Screen::SafeArea())) << Shape("the colour counts") << " " << Describe(area);
        for (const ScreenElement& element : hud)
            if (element.Name.find("UIPLevelIndicator") != std::string::npos || element.Name.find("UIPRoundProgress") != std::string::npos) {
                EXPECT_FALSE(Overlap(area, element.Area)) << Shape("the colour counts") << " " << Describe(area) << " under "
                                                          << element.Name << " " << Describe(element.Area);
            }
    }

    Managers::Resolve<AM::MGame>()->WinConditionReached.Execute();
    ASSERT_TRUE(StepUntil([] { return Shown(UIM::ResolveUIEntity<UIWRoundEnd>()); }, 10.0));
    StepFrames(90); // the card and the button have moved in
    ExpectWholeAndApart(Shape("the round end"));
}

// The screen rectangle around every voxel of the level's targets (built or not), seen by the main camera.
Engine::Rect BuildOnScreen() {
    const Engine::Camera* camera = Engine::Camera::Main();
    auto* world = Managers::Resolve<AM::MWorld>();
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    auto* level = world ? Engine::RefCast<LevelData>(world->CurrentLevel.Value()).Get() : nullptr;
    if (!camera || !level) return {};
    for (const auto& target : level->ObjectsFromVoxels()) {
        if (!target) continue;
        for (const auto* renderer : target->GetComponentsInChildren<Engine::MeshRenderer>()) {
            const Engine::Bounds bounds = renderer->WorldBounds();
            for (int corner = 0; corner < 8; ++corner) {
                const Engine::Vector3 point(corner & 1 ? bounds.Max().x : bounds.Min().x, corner & 2 ? bounds.Max().y : bounds.Min().y,
                                            corner & 4 ? bounds.Max().z : bounds.Min().z);
                const Engine::Vector3 pixel = camera->WorldToScreenPoint(point, Engine::Screen::Size());
                minX = std::min(minX, pixel.x), maxX = std::max(maxX, pixel.x);
                minY = std::min(minY, pixel.y), maxY = std::max(maxY, pixel.y);
            }
        }
    }
    return Engine::Rect{minX, minY, maxX - minX, maxY - minY};
}

// A whole round played by the built-in player: while the camera circles the finished build, the
// build stays on the screen and clear of the round-end window's card and button.
TEST_P(ScreenLayout, TheFinishedBuildStaysInViewAboveTheRoundEndWindow) {
    ASSERT_TRUE(WaitForMenu());
    TapOn(UIM::ResolveUIEntity<UIWMain>()->PlayButton());
    ASSERT_TRUE(StepUntil([] { return Shown(UIM::ResolveUIEntity<UIWRoundEnd>()); }, 240.0));
    StepFrames(60); // the card and the button have moved in
    ASSERT_EQ(Engine::RefCast<LevelData>(Managers::Resolve<AM::MWorld>()->CurrentLevel.Value())->FillPercentage.Value(), 100) << "the round was won by building";
    auto* window = UIM::ResolveUIEntity<UIWRoundEnd>();
    std::vector<ScreenElement> covers;
    for (const ScreenElement& element : VisibleElements(&window->GetGameObject())) covers.push_back(element);
    for (const auto* image : window->GetComponentsInChildren<Engine::UI::Image>())
        if (image->GetGameObject().Name() == "Card") covers.push_back({&image->GetGameObject(), image->GetComponent<Engine::UI::RectTransform>()->ScreenRect(), "Card"});
    ASSERT_GE(covers.size(), 2u);
    for (int look = 0; look < 6; ++look) { // round the orbit
        const Engine::Rect build = BuildOnScreen();
        // Big enough to see (a landscape screen shows it smaller: the camera keeps its vertical field of view).
        EXPECT_GT(build.Width * build.Height, 0.003f * Engine::Screen::Size().x * Engine::Screen::Size().y) << Shape("the build");
        EXPECT_TRUE(Inside(build, Engine::Screen::SafeArea())) << Shape("the build") << " " << Describe(build);
        for (const ScreenElement& cover : covers)
            EXPECT_FALSE(Overlap(build, cover.Area)) << Shape("the build") << " " << Describe(build) << " under " << cover.Name << " "
                                                     << Describe(cover.Area);
        StepFrames(60);
    }
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, ScreenLayout, ::testing::ValuesIn(kShapes), [](const auto& info) {
    return std::to_string(info.param.Width) + "x" + std::to_string(info.param.Height);
});

} // namespace
