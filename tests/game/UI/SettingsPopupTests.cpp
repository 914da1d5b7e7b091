/*
 * Builds the view kit's settings popup in code and drives it by taps on the screen. The fixture
 * extends the settings panel's own, wires the popup's fields and button calls by name, and leaves
 * the popup hidden until a test opens it. Each test then taps buttons by position, lets the
 * transition run where it matters, and reads the result from the popup, the saved settings, the
 * recorded addresses or the click command. The last test also creates the fold-out panel and opens
 * the popup through its info button.
 */
#include "SettingsScene.h"

#include "engine/PlayerPrefs.h"
#include "engine/rendering/Sprite.h"
#include "engine/system/AddressRecorder.h"
#include "engine/system/OpenAddress.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "framework/Core/UI/UIManager.h"
#include "game/UI/UIPSettings.h"
#include "viewkit/CorvaneSDK/UIPopupSimpleScaling.h"
#include "viewkit/HyperCasual/UIManager.h"
#include "viewkit/HyperCasual/UISettingsView.h"
#include "viewkit/UIBaseCanvas.h"
#include "viewkit/UIButton.h"

namespace {

using SettingsTesting::CentreOf;
using SettingsTesting::Element;
using SettingsTesting::SettingsPanel;
using Testing::SerializedField;
namespace FUI = Corvane::FrameworkUI;

// The view kit's settings popup on its misspelt screen, its buttons bound to the popup's handlers
// in data, as the scene has it.
class SettingsPopup : public SettingsPanel {
protected:
    // The tree is assembled under an inactive root and switched on at the end, so nothing in it is
    // active in the hierarchy before its fields and calls are filled in.
    void SetUp() override {
        SettingsPanel::SetUp();
        Engine::GameObject* kit = Engine::GameObject::Create("ViewKit");
        kit->SetActive(false);
        kit->AddComponent<Engine::UI::RectTransform>();
        Kit = kit->AddComponent<FUI::HyperCasual::UIManager>();
        Engine::GameObject* screen = Element("SettungsCanvas", kit->GetTransform(), {0, 0}, {1080, 1920});
        auto* canvas = screen->AddComponent<Engine::UI::Canvas>();
        canvas->SetSortingOrder(10);
        screen->AddComponent<Engine::UI::CanvasScaler>();
        screen->AddComponent<FUI::UIBaseCanvas>();
        Engine::GameObject* root = Element("Root", screen->GetTransform(), {0, 0}, {1080, 1920});
        Engine::GameObject* popup = Element("Popup", root->GetTransform(), {0, 0}, {1080, 1920});
        Element("Background", popup->GetTransform(), {0, 0}, {1080, 1920})->AddComponent<Engine::UI::Image>();
        Engine::GameObject* content = Element("Content", popup->GetTransform(), {0, 0}, {800, 1000});
        content->AddComponent<Engine::UI::Image>();
        // Created before the buttons, because the helper below hands this pointer to each of them
        // as the target of its call.
        View = popup->AddComponent<FUI::HyperCasual::UISettingsView>();
        popup->AddComponent<CorvaneSDK::FrameworkUI::UIPopupSimpleScaling>();
        // Binds the click by method name, so the string has to match a handler of the popup. The
        // buttons are 120 high and sit 200 apart, which leaves 80 units between neighbours, so a
        // tap on one centre cannot land on the next.
        auto button = [&](const char* name, float y, const char* method) {
            Engine::GameObject* object = Element(name, content->GetTransform(), {0, y}, {400, 120});
            object->AddComponent<Engine::UI::Image>();
            auto* kitButton = object->AddComponent<FUI::UIButton>();
            kitButton->OnClick().AddPersistentCall(View, method);
            return kitButton;
        };
        Sound = button("Sound", 300.0f, "ClickSoundButtonHandler");
        SoundImage = Sound->GetComponent<Engine::UI::Image>();
        Terms = button("Terms", 100.0f, "ClickTermsOfUseButtonHandler");
        Privacy = button("Privacy", -100.0f, "ClickPrivacyPolicyButtonHandler");
        Close = button("Close", -300.0f, "ClickHideSettingsButtonHandler");
        // These fields are reached by their serialized names, which must match the popup's own.
        // The image is the Sound button's, so a change of icon can be read from the button itself.
        SerializedField<Engine::Ref<Engine::UI::Image>>(*View, "soundImage") = SoundImage;
        SerializedField<std::shared_ptr<Engine::Sprite>>(*View, "soundIconOn") = On;
        SerializedField<std::shared_ptr<Engine::Sprite>>(*View, "soundIconOff") = Off;
        // Given without a closing slash: the links test expects "/terms/" and "/privacy/" straight
        // after it.
        SerializedField<std::string>(*View, "siteAddress") = "https://studio.example";
        // Popup and screen go off before the root goes on, so activating the kit does not show
        // them and opening is left to ShowSettings.
        popup->SetActive(false);
        screen->SetActive(false);
        kit->SetActive(true);
    }
    // The wait lets the opening transition pass before a test taps. A failed assertion here
    // returns only from this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the
    // test as well.
    void Open() {
        Kit->ShowSettings();
        AdvanceSeconds(0.7);
        ASSERT_TRUE(View->GetGameObject().ActiveInHierarchy());
    }
    // Taps the middle of the button's screen rectangle without checking that the button shows, so
    // the popup has to be open first.
    void Press(FUI::UIButton* button) { Tap(CentreOf(*button)); }

    FUI::HyperCasual::UIManager* Kit = nullptr;
    FUI::HyperCasual::UISettingsView* View = nullptr;
    FUI::UIButton *Sound = nullptr, *Terms = nullptr, *Privacy = nullptr, *Close = nullptr;
    Engine::UI::Image* SoundImage = nullptr;
    // Two separate instances, handed to the popup and later compared by pointer, so a test can
    // tell which one the image carries.
    std::shared_ptr<Engine::Sprite> On = std::make_shared<Engine::Sprite>("sound_on.png");
    std::shared_ptr<Engine::Sprite> Off = std::make_shared<Engine::Sprite>("sound_off.png");
};

// The popup's mute state is its own: two presses take it to muted and back, while the game's sound
// setting stays on throughout.
TEST_F(SettingsPopup, ThePopupsSoundButtonSwapsOnlyItsIconAndLeavesTheSavedSettingAsItWas) {
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(SoundImage->GetSprite(), On);
    Press(Sound);
    EXPECT_TRUE(View->IsMute());
    EXPECT_EQ(SoundImage->GetSprite(), Off);
    EXPECT_TRUE(Round.Data->SoundEnabled.Value());
    // The default of -1 tells a missing key from a stored one, so 1 means the setting was saved as
    // on.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("SoundEnabled", -1), 1);
    Press(Sound);
    EXPECT_FALSE(View->IsMute());
    EXPECT_EQ(SoundImage->GetSprite(), On);
    EXPECT_TRUE(Round.Data->SoundEnabled.Value());
}

// The whole list is compared, so the order of the presses counts and an extra address would fail
// the test.
TEST_F(SettingsPopup, TheTwoLinksOpenTheTermsAndThePrivacyPagesOfTheSiteAddress) {
    ASSERT_NO_FATAL_FAILURE(Open());
    auto* recorder = Engine::OpenAddress::Recorder();
    ASSERT_NE(recorder, nullptr);
    Press(Terms);
    Press(Privacy);
    EXPECT_EQ(recorder->Addresses(), (std::vector<std::string>{"https://studio.example/terms/", "https://studio.example/privacy/"}));
}

TEST_F(SettingsPopup, TheCloseButtonHidesThePopupWithItsTransitionAndTheScreenGoesOff) {
    ASSERT_NO_FATAL_FAILURE(Open());
    auto* screen = Kit->SettingsCanvas();
    Press(Close);
    EXPECT_TRUE(View->GetGameObject().ActiveInHierarchy()); // scaling down
    AdvanceSeconds(0.7);
    // ActiveSelf is read here because a popup under a switched-off screen would be inactive in the
    // hierarchy anyway; this shows that the popup itself went off.
    EXPECT_FALSE(View->GetGameObject().ActiveSelf());
    EXPECT_FALSE(screen->GetGameObject().ActiveSelf());
    // Opened again, it shows the icon of its mute state, which lives as long as the popup.
    Kit->ShowSettings();
    // Sound was never pressed in this test, so the state is still unmuted and the icon is the one
    // for on.
    EXPECT_EQ(SoundImage->GetSprite(), On);
}

TEST_F(SettingsPopup, TheInfoButtonOfTheFoldOutOpensThePopupAndItsClicksSoundLikeEveryButton) {
    ASSERT_NO_FATAL_FAILURE(CreatePanel());
    int clicks = 0;
    auto* ui = Ferrokit::Core::ManagersCore::Managers::Resolve<Ferrokit::Core::UI::Manager::UIManager>();
    ASSERT_NE(ui, nullptr);
    // The callback writes to a local counter by reference, so the subscription is disposed before
    // the test ends.
    auto watch = ui->UiButtonClicked.Subscribe([&](Rx::Unit) { ++clicks; });
    TapOn(Panel->SettingsButton());
    TapOn(Panel->InfoButton());
    AdvanceSeconds(0.7);
    EXPECT_TRUE(View->GetGameObject().ActiveInHierarchy());
    // One click for the gear and one for the info button.
    EXPECT_EQ(clicks, 2); // the panel's buttons were found when the manager arrived
    Press(Close);
    EXPECT_EQ(clicks, 3); // the view kit's buttons report to the same command
    watch->Dispose();
}

} // namespace
