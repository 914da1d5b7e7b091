#include "game/settings/ShippedGame.h"

#include "engine/PrefsStore.h"
#include "game/Core/DeliveryStats.h"
#include "game/UI/UIWGameplay.h"

#include <cstdio>
#include <string>

namespace {

using namespace ShippedTesting;
using Corvane::Tessaroid::UI::UIWGameplay;
using Corvane::Tessaroid::UI::UIWMain;
using Ferrokit::Core::ManagersCore::Managers;
using Ferrokit::Core::UI::UIM;
namespace AM = Corvane::Tessaroid::AppManagers;

class FirstRoundHint : public ShippedGame {
protected:
    // Taps PLAY on the menu and waits for the round's screen.
    UIWGameplay* StartRound() {
        if (!WaitForMenu()) return nullptr;
        Tap(CentreOf(*UIM::ResolveUIEntity<UIWMain>()->PlayButton()));
        UIWGameplay* gameplay = nullptr;
        StepUntil(
            [&] {
                gameplay = UIM::ResolveUIEntity<UIWGameplay>();
                return Shown(gameplay);
            },
            10.0);
        return Shown(gameplay) ? gameplay : nullptr;
    }
};

TEST_F(FirstRoundHint, AFreshSaveShowsTheHintUntilTheFirstDeliveryWhichIsSavedAndTheNextLaunchGoesWithout) {
    const std::string prefs = ::testing::TempDir() + "first_round_hint_prefs.sqlite";
    std::remove(prefs.c_str());
    StopEngine();
    StartEngine(prefs);
    LoadGame();
    UIWGameplay* gameplay = StartRound();
    ASSERT_NE(gameplay, nullptr);
    auto* data = Managers::Resolve<AM::MData>();
    ASSERT_FALSE(data->TutorialCompleted.Value());
    StepFrames(30);
    EXPECT_TRUE(gameplay->DragHintShown());
    EXPECT_EQ(Corvane::Tessaroid::Core::DeliveryStats::Current().Delivered, 0);

    // The built-in player steers; the hint stays until a target accepts a cube.
    ASSERT_TRUE(StepUntil([] { return Corvane::Tessaroid::Core::DeliveryStats::Current().Delivered > 0; }, 90.0));
    EXPECT_TRUE(data->TutorialCompleted.Value());
    EXPECT_FALSE(gameplay->DragHintShown());

    // In the file at once, not only at the quit: a crash later in the round keeps it.
    EXPECT_EQ(Engine::PrefsStore::Open(prefs)->GetInt("TutorialCompleted", 0), 1);
    StopEngine();
    StartEngine(prefs);
    LoadGame();
    gameplay = StartRound();
    ASSERT_NE(gameplay, nullptr);
    EXPECT_TRUE(Managers::Resolve<AM::MData>()->TutorialCompleted.Value());
    StepFrames(30);
    EXPECT_FALSE(gameplay->DragHintShown());
    StopEngine();
    std::remove(prefs.c_str());
}

} // namespace
