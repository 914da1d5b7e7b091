/*
 * Plays the shipped game through its screens to check that taps click and vibrate, that the two
 * switches silence a whole round, and that they survive a restart. Each test waits for the menu
 * before it resolves screens and taps them. Sounds and vibrations are read from the engine's
 * recorders, whose counts run on from the last Clear, so the recorders are cleared just before the
 * stretch being measured.
 */
#include "ShippedGame.h"

#include "engine/ui/EventSystem.h"
#include "game/AppManagers/MSound.h"

#include <cstdio>
#include "engine/ui/Image.h"
#include "viewkit/HyperCasual/UIManager.h"
#include "viewkit/HyperCasual/UISettingsView.h"
#include "viewkit/UIBaseCanvas.h"
#include "viewkit/UIButton.h"

namespace {

using namespace ShippedTesting;
using Corvane::Tessaroid::UI::UIPSettings;
using Corvane::Tessaroid::UI::UIWMain;
using Corvane::Tessaroid::UI::UIWRoundEnd;
using Ferrokit::Core::ManagersCore::Managers;
using Ferrokit::Core::UI::UIM;
namespace AM = Corvane::Tessaroid::AppManagers;

class ShippedSettings : public ShippedGame {};

TEST_F(ShippedSettings, EveryButtonOfTheMainMenuAndOfTheSettingsClicksAndPulses) {
    ASSERT_TRUE(WaitForMenu());
    auto* settings = UIM::ResolveUIEntity<UIPSettings>();
    // Start-up sounds are dropped here; from now on each tap adds one to the running totals, up to
    // four.
    Audio().Clear();
    Haptics().Clear();

    TapOn(settings->SettingsButton()); // the gear of the main menu
    ASSERT_TRUE(settings->IsOpened());
    EXPECT_EQ(Plays(), 1);
    EXPECT_EQ(Haptics().Vibrations().size(), 1u);
    TapOn(settings->InfoButton()); // opens the view kit's popup
    StepFrames(40);
    auto* kit = Engine::Object::FindObjectOfType<Corvane::FrameworkUI::HyperCasual::UIManager>();
    ASSERT_NE(kit, nullptr);
    auto* popup = kit->SettingsCanvas()->GetComponentInChildren<Corvane::FrameworkUI::HyperCasual::UISettingsView>();
    ASSERT_TRUE(Shown(popup));
    EXPECT_EQ(Plays(), 2);
    // The close button is known only by the handler bound as its first persistent call. If none
    // matched, nothing would be tapped and the popup would still be shown below.
    for (auto* button : popup->GetComponentsInChildren<Corvane::FrameworkUI::UIButton>())
        if (!button->OnClick().PersistentCalls().empty() && button->OnClick().PersistentCalls()[0].Method == "ClickHideSettingsButtonHandler")
            TapOn(button);
    StepFrames(40);
    EXPECT_FALSE(Shown(popup));
    EXPECT_EQ(Plays(), 3); // the view kit's close button too
    TapOn(UIM::ResolveUIEntity<UIWMain>()->PlayButton());
    EXPECT_EQ(Plays(), 4);
    EXPECT_EQ(Haptics().Vibrations().size(), 4u);
    // Plays also counts Play and UnPause calls; only the one-shots are held to the click clip.
    for (const auto& call : Audio().Calls())
        if (call.Action == Engine::Audio::AudioAction::PlayOneShot) {
            EXPECT_EQ(call.ClipPath, "sounds/button_click.wav");
        }
}

TEST_F(ShippedSettings, WithSoundAndVibrationSwitchedOffARealRoundPlaysNoSoundAndNoVibrationAndBothComeBack) {
    ASSERT_TRUE(WaitForMenu());
    auto* settings = UIM::ResolveUIEntity<UIPSettings>();
    auto* data = Managers::Resolve<AM::MData>();
    auto* game = Managers::Resolve<AM::MGame>();
    ASSERT_TRUE(data && game);
    TapOn(settings->SettingsButton());
    TapOn(settings->SoundButton());
    TapOn(settings->VibrationButton());
    ASSERT_FALSE(data->SoundEnabled.Value());
    ASSERT_FALSE(data->VibrationEnabled.Value());
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("SoundEnabled", -1), 0);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("VibrationEnabled", -1), 0);
    // The taps that led to the switches came before both were off, so they must not count.
    Audio().Clear();
    Haptics().Clear();

    // A whole round: play, the built-in player builds the level, the win, continue.
    bool finished = false, won = false;
    // Subscribed before play is tapped, so the end of the round cannot be missed.
    auto end = game->OnRoundFinished.Subscribe([&](bool victory) {
        finished = true;
        won = victory;
    });
    TapOn(settings->SettingsButton()); // folded in again
    TapOn(UIM::ResolveUIEntity<UIWMain>()->PlayButton());
    // At most 300 s of game time, which StepUntil turns into 18000 frames.
    ASSERT_TRUE(StepUntil([&] { return finished; }, 300.0));
    EXPECT_TRUE(won);
    auto* roundEnd = UIM::ResolveUIEntity<UIWRoundEnd>();
    ASSERT_TRUE(StepUntil([&] { return Shown(roundEnd); }, 10.0));
    StepFrames(60);
    TapOn(roundEnd->ContinueButton());
    ASSERT_TRUE(WaitForMenu());
    end->Dispose();
    EXPECT_EQ(Plays(), 0);
    EXPECT_TRUE(Haptics().Vibrations().empty());

    // Switched on again, the next tap sounds and vibrates: the round above was silent for the
    // settings, not for want of anything to play.
    TapOn(settings->SettingsButton());
    TapOn(settings->SoundButton());
    TapOn(settings->VibrationButton());
    ASSERT_TRUE(data->SoundEnabled.Value() && data->VibrationEnabled.Value());
    // Forgets the taps that switched things back on, leaving just the next one to count.
    Audio().Clear();
    Haptics().Clear();
    TapOn(settings->SettingsButton());
    EXPECT_EQ(Plays(), 1);
    EXPECT_EQ(Haptics().Vibrations().size(), 1u);
}

TEST_F(ShippedSettings, SwitchedOffSettingsStayOffAfterARestartAndTheirIconsSaySo) {
    const std::string prefs = ::testing::TempDir() + "shipped_settings_prefs.sqlite";
    // A store left by an earlier run could start with the switches off, and the taps below would
    // then turn them on.
    std::remove(prefs.c_str());
    // SetUp has already started the game; it starts again here on a store of this test's own.
    StopEngine();
    StartEngine(prefs);
    LoadGame();
    ASSERT_TRUE(WaitForMenu());
    auto* settings = UIM::ResolveUIEntity<UIPSettings>();
    TapOn(settings->SettingsButton());
    TapOn(settings->SoundButton());
    TapOn(settings->VibrationButton());
    const Engine::Color off = settings->SoundIcon()->GetColor();
    // The rate button's image serves as a reference colour. If the off colour matched it, finding
    // that colour again after the restart would say little.
    ASSERT_NE(off, settings->RateUsButton()->GetComponentInChildren<Engine::UI::Image>()->GetColor());

    StopEngine(); // quits, and the store is written
    StartEngine(prefs);
    LoadGame();
    ASSERT_TRUE(WaitForMenu());
    // Managers and screens are resolved afresh, since the earlier pointers belong to the stopped
    // run.
    auto* data = Managers::Resolve<AM::MData>();
    EXPECT_FALSE(data->SoundEnabled.Value());
    EXPECT_FALSE(data->VibrationEnabled.Value());
    // The sound manager has a flag of its own, which must agree with the saved one.
    EXPECT_FALSE(Managers::Resolve<AM::MSound>()->SoundEnabled.Value());
    settings = UIM::ResolveUIEntity<UIPSettings>();
    EXPECT_EQ(settings->SoundIcon()->GetColor(), off);
    EXPECT_EQ(settings->VibrationIcon()->GetColor(), off);
    // Stopping writes the store, so the file is removed only afterwards.
    StopEngine();
    std::remove(prefs.c_str());
}

} // namespace
