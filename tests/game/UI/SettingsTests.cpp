/*
 * Checks the settings panel through taps on its buttons: folding out and in, the two toggles, the
 * layout without a sound button, and the store link. Each test creates its own panel, and since
 * the toggles lie in the fold-out, it taps the gear before tapping them. Results are read from the
 * panel, the shared round data, the saved preferences and the address recorder.
 */
#include "SettingsScene.h"

#include "engine/PlayerPrefs.h"
#include "engine/system/AddressRecorder.h"
#include "engine/system/OpenAddress.h"
#include "engine/ui/Image.h"
#include "framework/Core/UI/UIM.h"
#include "game/UI/UIPSettings.h"

namespace {

using Corvane::Tessaroid::UI::UIPSettings;
using Ferrokit::Core::UI::UIM;
using SettingsTesting::kOff;
using SettingsTesting::kOn;
using SettingsTesting::SettingsPanel;

// Three taps on the gear leave the area open on purpose, so that hiding and showing the panel has
// something to close.
TEST_F(SettingsPanel, TheGearFoldsTheAreaOutAndInAndTheFoldOutIsClosedWheneverThePanelShows) {
    ASSERT_NO_FATAL_FAILURE(CreatePanel());
    EXPECT_FALSE(Panel->IsOpened());
    EXPECT_FALSE(Panel->OpenedPart()->ActiveSelf());
    TapOn(Panel->SettingsButton());
    EXPECT_TRUE(Panel->IsOpened());
    EXPECT_TRUE(Panel->OpenedPart()->ActiveSelf());
    TapOn(Panel->SettingsButton());
    EXPECT_FALSE(Panel->OpenedPart()->ActiveSelf());
    TapOn(Panel->SettingsButton());
    ASSERT_TRUE(Panel->IsOpened());

    UIM::HidePanel<UIPSettings>().Forget();
    StepFrames(2);
    ASSERT_NO_FATAL_FAILURE(Show());
    EXPECT_FALSE(Panel->IsOpened());
    EXPECT_FALSE(Panel->OpenedPart()->ActiveSelf());
    // The buttons are bound again for the new showing, once.
    TapOn(Panel->SettingsButton());
    // A handler bound twice would open and close the area on one tap, leaving it closed here.
    EXPECT_TRUE(Panel->IsOpened());
}

// Both settings must start on, since the expected colours and values are counted from there.
TEST_F(SettingsPanel, TwoTapsOnEachToggleBringItsSettingBackAndTheIconFollowsEveryChangeAtOnce) {
    ASSERT_NO_FATAL_FAILURE(CreatePanel());
    auto& data = *Round.Data;
    ASSERT_TRUE(data.SoundEnabled.Value() && data.VibrationEnabled.Value());
    EXPECT_EQ(Panel->SoundIcon()->GetColor(), kOn);
    EXPECT_EQ(Panel->VibrationIcon()->GetColor(), kOn);
    TapOn(Panel->SettingsButton());

    TapOn(Panel->SoundButton());
    EXPECT_FALSE(data.SoundEnabled.Value());
    EXPECT_EQ(Panel->SoundIcon()->GetColor(), kOff);
    // With -1 as the default, 0 can only come from a stored value.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("SoundEnabled", -1), 0); // saved as it changes
    TapOn(Panel->SoundButton());
    EXPECT_TRUE(data.SoundEnabled.Value());
    EXPECT_EQ(Panel->SoundIcon()->GetColor(), kOn);

    TapOn(Panel->VibrationButton());
    EXPECT_FALSE(data.VibrationEnabled.Value());
    EXPECT_EQ(Panel->VibrationIcon()->GetColor(), kOff);
    // The vibration toggle must leave the sound setting as it was.
    EXPECT_TRUE(data.SoundEnabled.Value());
    TapOn(Panel->VibrationButton());
    EXPECT_TRUE(data.VibrationEnabled.Value());
    EXPECT_EQ(Panel->VibrationIcon()->GetColor(), kOn);

    // A change made elsewhere shows too, also while the panel is hidden.
    UIM::HidePanel<UIPSettings>().Forget();
    StepFrames(2);
    // Set on the data directly, with no tap and no frame stepped before the icon is read, so the
    // colour has to follow within the call.
    data.SoundEnabled.SetValue(false);
    EXPECT_EQ(Panel->SoundIcon()->GetColor(), kOff);
}

// Both icon fields share one image here. Sound is turned off while vibration stays on, so the
// image would turn to the off colour if the sound setting still reached it.
TEST_F(SettingsPanel, WithoutASoundButtonTheSoundSettingIsLeftAloneAndItsIconUncoloured) {
    ASSERT_NO_FATAL_FAILURE(CreatePanel(false));
    TapOn(Panel->SettingsButton());
    Round.Data->SoundEnabled.SetValue(false);
    // The sound icon here is the vibration button's: only the vibration setting colours it.
    EXPECT_EQ(Panel->SoundIcon()->GetColor(), kOn);
    EXPECT_EQ(Panel->SoundButton(), nullptr);
}

// One tap must record exactly one address, as the whole list is compared.
TEST_F(SettingsPanel, RateUsOpensTheStorePage) {
    ASSERT_NO_FATAL_FAILURE(CreatePanel());
    auto* recorder = Engine::OpenAddress::Recorder();
    ASSERT_NE(recorder, nullptr);
    TapOn(Panel->SettingsButton());
    TapOn(Panel->RateUsButton());
    EXPECT_EQ(recorder->Addresses(), std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.corvane.tessaroid"});
}

} // namespace
