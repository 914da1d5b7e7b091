#include "game/settings/ShippedGame.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "game/AppCore/AppLoader.h"
#include "game/UI/UIWGameplay.h"
#include "game/UI/UIWMain.h"

#include <vector>

namespace {

using namespace ShippedTesting;
using Corvane::Tessaroid::AppCore::AppLoader;
using Corvane::Tessaroid::UI::UIWMain;
using Ferrokit::Core::ManagersCore::Managers;
using Ferrokit::Core::UI::UIM;

// Every label that reads "TESSAROID" and is on screen, with its rectangle.
std::vector<Engine::Rect> TitlesShown() {
    std::vector<Engine::Rect> titles;
    for (const auto* label : Engine::Object::FindObjectsOfType<Engine::UI::TextLabel>())
        if (label->Text() == "TESSAROID" && Engine::UI::CanvasGroup::EffectiveAlpha(label->GetGameObject()) > 0.0f)
            titles.push_back(label->GetComponent<Engine::UI::RectTransform>()->ScreenRect());
    return titles;
}

// Frame by frame from launch to the menu: while the loading screen fades over the menu, one title
// shows in one place (the two lie on each other), no loading line stands over the menu, and the
// fade under the loading screen has already gone.
TEST_F(ShippedGame, TheLoadingScreenHandsOverToTheMenuWithOneTitleAndNoLoadingLine) {
    int handOverFrames = 0;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        StepFrames(1);
        auto* loader = Engine::Object::FindObjectOfType<AppLoader>();
        auto* menu = Managers::Resolve<Ferrokit::Core::UI::Manager::UIManager>() ? UIM::ResolveUIEntity<UIWMain>() : nullptr;
        if (!loader) {
            if (Shown(menu)) break;
            continue;
        }
        const float loaderAlpha = loader->GetComponent<Engine::UI::CanvasGroup>()->Alpha();
        if (loaderAlpha >= 1.0f) continue;
        ++handOverFrames;
        ASSERT_TRUE(Shown(menu)) << "frame " << frame << ": the loading screen fades before the menu is there";
        EXPECT_EQ(Managers::Resolve<Ferrokit::Core::UI::Manager::UIManager>()->FadeAlpha(), 0.0f) << "frame " << frame;
        for (const auto* label : loader->GetComponentsInChildren<Engine::UI::TextLabel>())
            EXPECT_EQ(label->Text(), "TESSAROID") << "frame " << frame << ": \"" << label->Text() << "\" shows over the menu";
        const std::vector<Engine::Rect> titles = TitlesShown();
        ASSERT_EQ(titles.size(), 2u) << "frame " << frame;
        EXPECT_NEAR(titles[0].X, titles[1].X, 0.5f) << "frame " << frame;
        EXPECT_NEAR(titles[0].Y, titles[1].Y, 0.5f) << "frame " << frame;
        EXPECT_NEAR(titles[0].Width, titles[1].Width, 0.5f) << "frame " << frame;
        EXPECT_NEAR(titles[0].Height, titles[1].Height, 0.5f) << "frame " << frame;
    }
    EXPECT_GT(handOverFrames, 10) << "the loading screen fades over the menu rather than vanishing";
    EXPECT_TRUE(WaitForMenu());
}

// A player who taps PLAY as soon as it shows through the fading loading screen starts the round:
// the fading screen no longer catches taps.
TEST_F(ShippedGame, APlayTapWhileTheLoadingScreenFadesStartsTheRound) {
    ASSERT_TRUE(StepUntil(
        [] {
            auto* loader = Engine::Object::FindObjectOfType<AppLoader>();
            return loader && loader->GetComponent<Engine::UI::CanvasGroup>()->Alpha() < 0.9f;
        },
        30.0));
    auto* menu = UIM::ResolveUIEntity<UIWMain>();
    ASSERT_TRUE(Shown(menu));
    Tap(CentreOf(*menu->PlayButton()));
    EXPECT_TRUE(StepUntil([] { return Shown(UIM::ResolveUIEntity<Corvane::Tessaroid::UI::UIWGameplay>()); }, 10.0));
}

} // namespace
