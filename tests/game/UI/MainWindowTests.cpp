/*
 * Shows the main window over a loaded level, taps play through the event system and checks that
 * one launch starts one round, even when a second tap lands while the blur is still clearing. The
 * fixture loads the level first, then subscribes a counter to the game's round-started event, and
 * shows the window last. The test compares that counter with the scene's own report of started
 * rounds, so a doubled launch shows up in both. It then shows the window again to check that the
 * blur and the play button are ready for another round.
 */
#include "engine/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/Core/UI/UIM.h"
#include "game/UI/UIWGameplay.h"
#include "game/UI/UIWMain.h"
#include "game/AppManagers/RoundsScene.h"
#include "rx/CompositeDisposable.h"

namespace {

using Corvane::Tessaroid::UI::UIWMain;
using Ferrokit::Core::UI::UIM;
using Testing::SerializedField;

// The main window over a level waiting behind the menu, as its template lays it out: the blur image
// over the whole screen (it takes no touches) and the play button under the player's finger.
class MainWindowTest : public RoundsTesting::RoundsScene {
protected:
    // Half of the 1080 by 1920 screen that SetUp sets; change the two together or the taps land
    // off centre.
    static constexpr Engine::Vector2 kCentre{540, 960};
    static constexpr float kBlurRadius = 6.0f;

    // LoadLevel has to be finished by the time it returns, as no frame is stepped before its
    // status is checked. The subscription is made before any tap, so no start goes uncounted.
    void SetUp() override {
        RoundsScene::SetUp();
        Engine::Screen::SetSize(1080, 1920);
        ASSERT_NO_FATAL_FAILURE(CreateManagers(true, {MainWindowTemplate()}));
        SetLevelList(1);
        auto load = Round.World->LoadLevel();
        ASSERT_EQ(load.Status(), Async::TaskStatus::Succeeded);
        _bag.Add(Round.Game->OnRoundStarted.Subscribe([this] { ++RoundsStarted; }));
        StepFrames(3);
        Main = UIM::ResolveUIEntity<UIWMain>();
        ASSERT_NE(Main, nullptr);
        ASSERT_NO_FATAL_FAILURE(ShowMain());
    }

    // The subscription's callback captures this fixture, so it is dropped before the base class
    // takes the scene down.
    void TearDown() override {
        _bag.Clear();
        RoundsScene::TearDown();
    }

    // Used for the first showing and for the return after a round. The raycast proves that neither
    // the fade nor the blur image catches the tap; without it a blocked tap would look like a
    // launch that failed.
    void ShowMain() {
        UIM::OpenWindow<UIWMain>().Forget();
        UIM::FadeOut(0.0f).Forget();
        StepFrames(3);
        ASSERT_EQ(Engine::UI::EventSystem::RaycastTop(kCentre), PlayImage()) << "a tap at the centre presses play";
    }

    Engine::UI::Image* PlayImage() const { return Main->PlayButton()->GetGameObject().GetComponent<Engine::UI::Image>(); }
    // The window may not resolve at all, so null counts as not shown.
    bool GameplayShown() const {
        auto* gameplay = UIM::ResolveUIEntity<Corvane::Tessaroid::UI::UIWGameplay>();
        return gameplay && gameplay->GetGameObject().ActiveInHierarchy();
    }

    static std::shared_ptr<Engine::Template> MainWindowTemplate() {
        return std::make_shared<Engine::CodeTemplate>("UIWMain", [](Engine::GameObject& root) {
            root.AddComponent<Engine::UI::RectTransform>()->StretchToParent();
            root.AddComponent<Engine::UI::CanvasGroup>();
            Engine::GameObject* play = Engine::GameObject::Create("PlayButton", &root.GetTransform());
            play->AddComponent<Engine::UI::RectTransform>()->StretchToParent();
            play->AddComponent<Engine::UI::Image>();
            auto* button = play->AddComponent<Engine::UI::Button>();
            Engine::GameObject* blur = Engine::GameObject::Create("Blur", &root.GetTransform());
            blur->AddComponent<Engine::UI::RectTransform>()->StretchToParent();
            auto* blurImage = blur->AddComponent<Engine::UI::Image>();
            // The blur covers the whole screen and comes after the button among the children, so
            // as a raycast target it would take the taps meant for play.
            blurImage->SetRaycastTarget(false);
            auto material = std::make_shared<Engine::Material>(Engine::Color::White());
            material->SetFloat(UIWMain::BlurProperty, kBlurRadius);
            blurImage->SetMaterial(material);
            auto* window = root.AddComponent<UIWMain>();
            SerializedField<Engine::Ref<Engine::GameObject>>(*window, "_blurObject") = blur;
            SerializedField<Engine::Ref<Engine::UI::Button>>(*window, "_playButton") = button;
        });
    }

    UIWMain* Main = nullptr;
    int RoundsStarted = 0;

private:
    Rx::CompositeDisposable _bag;
};

// At 0.2 seconds the window is still up and no round has started, so the second tap really falls
// inside the clearing. One more second is enough for the launch to end, and a second launch would
// make the count 2.
TEST_F(MainWindowTest, ASecondTapOnPlayWhileTheBlurClearsLaunchesTheRoundOnce) {
    Tap(kCentre);
    AdvanceSeconds(0.2);
    ASSERT_EQ(RoundsStarted, 0) << "the blur is still clearing";
    ASSERT_TRUE(Main->GetGameObject().ActiveInHierarchy());
    Tap(kCentre);
    AdvanceSeconds(1.0);
    EXPECT_EQ(RoundsStarted, 1);
    EXPECT_EQ(Reports.Started, (std::vector<int>{1}));
    EXPECT_TRUE(GameplayShown());
    EXPECT_FLOAT_EQ(Main->BlurMaterial()->GetFloat(UIWMain::BlurProperty), 0.0f);

    // Back in the menu after the round, play launches the next round again.
    ASSERT_NO_FATAL_FAILURE(ShowMain());
    // The launch left the radius at 0, so reading 6 here shows that opening the window puts the
    // authored blur back.
    EXPECT_FLOAT_EQ(Main->BlurMaterial()->GetFloat(UIWMain::BlurProperty), kBlurRadius);
    Tap(kCentre);
    AdvanceSeconds(1.0);
    EXPECT_EQ(RoundsStarted, 2);
    EXPECT_EQ(Reports.Started, (std::vector<int>{1, 1}));
}

} // namespace
