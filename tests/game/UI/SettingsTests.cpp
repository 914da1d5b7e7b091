#include "engine/Screen.h"
#include "engine/system/AddressRecorder.h"
#include "engine/system/OpenAddress.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "framework/Core/OperationsCore/Operations.h"
#include "framework/Core/UI/UIM.h"
#include "game/AppOperations/ShowRateUsOperation.h"
#include "game/UI/UIPSettings.h"
#include "game/UI/ScreensScene.h"
#include "viewkit/CorvaneSDK/UIPopupSimpleScaling.h"
#include "viewkit/HyperCasual/UIManager.h"
#include "viewkit/HyperCasual/UISettingsView.h"
#include "viewkit/UIBaseCanvas.h"
#include "viewkit/UIButton.h"

namespace {

using Corvane::Tessaroid::UI::UIPSettings;
using Ferrokit::Core::UI::UIM;
using Testing::SerializedField;
namespace FUI = Corvane::FrameworkUI;

class IndicatorPanel final : public Ferrokit::Core::UI::UIWindowDependentPanel {};

const Engine::Color kOn{1.0f, 1.0f, 1.0f, 1.0f}, kOff{0.4f, 0.4f, 0.45f, 0.6f};

// A UI element at `position` (canvas units from the centre of its parent) of `size`.
Engine::GameObject* Element(const std::string& name, Engine::Transform& parent, Engine::Vector2 position, Engine::Vector2 size) {
    Engine::GameObject* object = Engine::GameObject::Create(name, &parent);
    auto* rect = object->AddComponent<Engine::UI::RectTransform>();
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return object;
}

Engine::Vector2 CentreOf(const Engine::Component& element) {
    const Engine::Rect area = element.GetComponent<Engine::UI::RectTransform>()->ScreenRect();
    return {area.X + area.Width * 0.5f, area.Y + area.Height * 0.5f};
}

// The settings panel as its template lays it out: the gear at the top, the fold-out below it with
// the sound, vibration, rate-us and info buttons, each a button with its icon.
class SettingsPanel : public ScreensTesting::ScreensScene {
protected:
    void SetUp() override {
        ScreensScene::SetUp();
        Engine::Screen::SetSize(1080, 1920);
        Engine::GameObject* operations = Engine::GameObject::Create("Operations");
        operations->SetActive(false);
        operations->AddComponent<Corvane::Tessaroid::AppOperations::ShowRateUsOperation>();
        operations->AddComponent<Ferrokit::Core::OperationsCore::Operations>();
        operations->SetActive(true);
    }

    static std::shared_ptr<Engine::Template> PanelTemplate(bool withSoundButton) {
        return std::make_shared<Engine::CodeTemplate>("UIPSettings", [withSoundButton](Engine::GameObject& root) {
            root.AddComponent<Engine::UI::RectTransform>()->StretchToParent();
            root.AddComponent<Engine::UI::CanvasGroup>();
            auto button = [](Engine::Transform& parent, const char* name, float y) {
                Engine::GameObject* object = Element(name, parent, {-400.0f, y}, {120.0f, 120.0f});
                object->AddComponent<Engine::UI::Image>();
                object->AddComponent<Engine::UI::Button>();
                Element("Icon", object->GetTransform(), {0, 0}, {80, 80})->AddComponent<Engine::UI::Image>()->SetRaycastTarget(false);
                return object;
            };
            Engine::GameObject* gear = button(root.GetTransform(), "Gear", 800.0f);
            Engine::GameObject* opened = Element("Opened", root.GetTransform(), {0, 0}, {1080, 1920});
            Engine::GameObject* sound = withSoundButton ? button(opened->GetTransform(), "Sound", 640.0f) : nullptr;
            Engine::GameObject* vibration = button(opened->GetTransform(), "Vibration", 480.0f);
            Engine::GameObject* rate = button(opened->GetTransform(), "RateUs", 320.0f);
            Engine::GameObject* info = button(opened->GetTransform(), "Info", 160.0f);
            auto* panel = root.AddComponent<UIPSettings>();
            auto buttonOf = [](Engine::GameObject* object) { return Engine::Ref<Engine::UI::Button>(object ? object->GetComponent<Engine::UI::Button>() : nullptr); };
            auto iconOf = [](Engine::GameObject* object) {
                return Engine::Ref<Engine::UI::Image>(object ? object->GetTransform().GetChild(0).GetGameObject().GetComponent<Engine::UI::Image>() : nullptr);
            };
            SerializedField<Engine::Ref<Engine::UI::Button>>(*panel, "_settingsButton") = buttonOf(gear);
            SerializedField<Engine::Ref<Engine::GameObject>>(*panel, "_openedPart") = opened;
            SerializedField<Engine::Ref<Engine::UI::Button>>(*panel, "_soundButton") = buttonOf(sound);
            SerializedField<Engine::Ref<Engine::UI::Image>>(*panel, "_soundIcon") = iconOf(sound ? sound : vibration);
            SerializedField<Engine::Ref<Engine::UI::Button>>(*panel, "_vibrationButton") = buttonOf(vibration);
            SerializedField<Engine::Ref<Engine::UI::Image>>(*panel, "_vibrationIcon") = iconOf(vibration);
            SerializedField<Engine::Ref<Engine::UI::Button>>(*panel, "_rateUsButton") = buttonOf(rate);
            SerializedField<Engine::Ref<Engine::UI::Button>>(*panel, "_infoButton") = buttonOf(info);
            SerializedField<Engine::Color>(*panel, "_enabledIconColor") = kOn;
            SerializedField<Engine::Color>(*panel, "_disabledIconColor") = kOff;
        });
    }

    // As the game's configuration has it: an entity without buttons at start-up, the settings panel
    // after it, so it is created once the UI manager is registered and its buttons are bound.
    void CreatePanel(bool withSoundButton = true) {
        auto indicator = std::make_shared<Engine::CodeTemplate>("Indicator", [](Engine::GameObject& root) {
            root.AddComponent<Engine::UI::RectTransform>()->StretchToParent();
            root.AddComponent<IndicatorPanel>();
        });
        CreateUIRoot({{indicator, true}, {PanelTemplate(withSoundButton), false}});
        StepFrames(3);
        Panel = UIM::ResolveUIEntity<UIPSettings>();
        ASSERT_NE(Panel, nullptr);
        Show();
    }
    void Show() {
        UIM::DisplayPanel<UIPSettings>().Forget();
        UIM::FadeOut(0.0f).Forget();
        StepFrames(2);
        ASSERT_TRUE(Panel->GetGameObject().ActiveInHierarchy());
    }
    void TapOn(Engine::UI::Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->GetGameObject().ActiveInHierarchy());
        Tap(CentreOf(*button));
    }

    UIPSettings* Panel = nullptr;
};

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
    EXPECT_TRUE(Panel->IsOpened());
}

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
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("SoundEnabled", -1), 0); // saved as it changes
    TapOn(Panel->SoundButton());
    EXPECT_TRUE(data.SoundEnabled.Value());
    EXPECT_EQ(Panel->SoundIcon()->GetColor(), kOn);

    TapOn(Panel->VibrationButton());
    EXPECT_FALSE(data.VibrationEnabled.Value());
    EXPECT_EQ(Panel->VibrationIcon()->GetColor(), kOff);
    EXPECT_TRUE(data.SoundEnabled.Value());
    TapOn(Panel->VibrationButton());
    EXPECT_TRUE(data.VibrationEnabled.Value());
    EXPECT_EQ(Panel->VibrationIcon()->GetColor(), kOn);

    // A change made elsewhere shows too, also while the panel is hidden.
    UIM::HidePanel<UIPSettings>().Forget();
    StepFrames(2);
    data.SoundEnabled.SetValue(false);
    EXPECT_EQ(Panel->SoundIcon()->GetColor(), kOff);
}

TEST_F(SettingsPanel, WithoutASoundButtonTheSoundSettingIsLeftAloneAndItsIconUncoloured) {
    ASSERT_NO_FATAL_FAILURE(CreatePanel(false));
    TapOn(Panel->SettingsButton());
    Round.Data->SoundEnabled.SetValue(false);
    // The sound icon here is the vibration button's: only the vibration setting colours it.
    EXPECT_EQ(Panel->SoundIcon()->GetColor(), kOn);
    EXPECT_EQ(Panel->SoundButton(), nullptr);
}

TEST_F(SettingsPanel, RateUsOpensTheStorePage) {
    ASSERT_NO_FATAL_FAILURE(CreatePanel());
    auto* recorder = Engine::OpenAddress::Recorder();
    ASSERT_NE(recorder, nullptr);
    TapOn(Panel->SettingsButton());
    TapOn(Panel->RateUsButton());
    EXPECT_EQ(recorder->Addresses(), std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.corvane.tessaroid"});
}

// The view kit's settings popup on its misspelt screen, its buttons bound to the popup's handlers
// in data, as the scene has it.
class SettingsPopup : public SettingsPanel {
protected:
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
        View = popup->AddComponent<FUI::HyperCasual::UISettingsView>();
        popup->AddComponent<CorvaneSDK::FrameworkUI::UIPopupSimpleScaling>();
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
        SerializedField<Engine::Ref<Engine::UI::Image>>(*View, "soundImage") = SoundImage;
        SerializedField<std::shared_ptr<Engine::Sprite>>(*View, "soundIconOn") = On;
        SerializedField<std::shared_ptr<Engine::Sprite>>(*View, "soundIconOff") = Off;
        SerializedField<std::string>(*View, "siteAddress") = "https://studio.example";
        popup->SetActive(false);
        screen->SetActive(false);
        kit->SetActive(true);
    }
    void Open() {
        Kit->ShowSettings();
        AdvanceSeconds(0.7);
        ASSERT_TRUE(View->GetGameObject().ActiveInHierarchy());
    }
    void Press(FUI::UIButton* button) { Tap(CentreOf(*button)); }

    FUI::HyperCasual::UIManager* Kit = nullptr;
    FUI::HyperCasual::UISettingsView* View = nullptr;
    FUI::UIButton *Sound = nullptr, *Terms = nullptr, *Privacy = nullptr, *Close = nullptr;
    Engine::UI::Image* SoundImage = nullptr;
    std::shared_ptr<Engine::Sprite> On = std::make_shared<Engine::Sprite>("sound_on.png");
    std::shared_ptr<Engine::Sprite> Off = std::make_shared<Engine::Sprite>("sound_off.png");
};

TEST_F(SettingsPopup, ThePopupsSoundButtonSwapsOnlyItsIconAndLeavesTheSavedSettingAsItWas) {
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(SoundImage->GetSprite(), On);
    Press(Sound);
    EXPECT_TRUE(View->IsMute());
    EXPECT_EQ(SoundImage->GetSprite(), Off);
    EXPECT_TRUE(Round.Data->SoundEnabled.Value());
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("SoundEnabled", -1), 1);
    Press(Sound);
    EXPECT_FALSE(View->IsMute());
    EXPECT_EQ(SoundImage->GetSprite(), On);
    EXPECT_TRUE(Round.Data->SoundEnabled.Value());
}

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
    EXPECT_FALSE(View->GetGameObject().ActiveSelf());
    EXPECT_FALSE(screen->GetGameObject().ActiveSelf());
    // Opened again, it shows the icon of its mute state, which lives as long as the popup.
    Kit->ShowSettings();
    EXPECT_EQ(SoundImage->GetSprite(), On);
}

TEST_F(SettingsPopup, TheInfoButtonOfTheFoldOutOpensThePopupAndItsClicksSoundLikeEveryButton) {
    ASSERT_NO_FATAL_FAILURE(CreatePanel());
    int clicks = 0;
    auto* ui = Ferrokit::Core::ManagersCore::Managers::Resolve<Ferrokit::Core::UI::Manager::UIManager>();
    ASSERT_NE(ui, nullptr);
    auto watch = ui->UiButtonClicked.Subscribe([&](Rx::Unit) { ++clicks; });
    TapOn(Panel->SettingsButton());
    TapOn(Panel->InfoButton());
    AdvanceSeconds(0.7);
    EXPECT_TRUE(View->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(clicks, 2); // the panel's buttons were found when the manager arrived
    Press(Close);
    EXPECT_EQ(clicks, 3); // the view kit's buttons report to the same command
    watch->Dispose();
}

} // namespace
