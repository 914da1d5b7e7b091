/*
 * Builds the scene the settings tests share: a portrait screen, an object with the rate-us
 * operation, and a settings panel assembled in code. A test calls CreatePanel, which has the UI
 * root create the panel from its template, looks it up, stores it in Panel and shows it. Show and
 * TapOn work on that stored panel, so CreatePanel has to come first. The element helpers also
 * serve the popup tests.
 */
#include "SettingsScene.h"

#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/Core/OperationsCore/Operations.h"
#include "framework/Core/UI/UIM.h"
#include "game/AppOperations/ShowRateUsOperation.h"
#include "game/UI/UIPSettings.h"

namespace SettingsTesting {

using Corvane::Tessaroid::UI::UIPSettings;
using Ferrokit::Core::UI::UIM;
using Testing::SerializedField;

namespace {

// Adds nothing to its base class; it only fills the place of the entity shown at start, ahead of
// the settings panel.
class IndicatorPanel final : public Ferrokit::Core::UI::UIWindowDependentPanel {};

} // namespace

Engine::GameObject* Element(const std::string& name, Engine::Transform& parent, Engine::Vector2 position, Engine::Vector2 size) {
    Engine::GameObject* object = Engine::GameObject::Create(name, &parent);
    auto* rect = object->AddComponent<Engine::UI::RectTransform>();
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return object;
}

// The element needs a RectTransform on its own object. A rectangle at (100, 200) of 50 x 30 gives
// (125, 215).
Engine::Vector2 CentreOf(const Engine::Component& element) {
    const Engine::Rect area = element.GetComponent<Engine::UI::RectTransform>()->ScreenRect();
    return {area.X + area.Width * 0.5f, area.Y + area.Height * 0.5f};
}

void SettingsPanel::SetUp() {
    ScreensScene::SetUp();
    // The same size as the full-screen elements of the layouts, 1080 x 1920.
    Engine::Screen::SetSize(1080, 1920);
    Engine::GameObject* operations = Engine::GameObject::Create("Operations");
    // Kept inactive until both components are on it, so the operation is already in place when
    // Operations becomes active.
    operations->SetActive(false);
    operations->AddComponent<Corvane::Tessaroid::AppOperations::ShowRateUsOperation>();
    operations->AddComponent<Ferrokit::Core::OperationsCore::Operations>();
    operations->SetActive(true);
}

// The flag is captured by value because the template keeps the function and runs it after this
// call has returned.
std::shared_ptr<Engine::Template> SettingsPanel::PanelTemplate(bool withSoundButton) {
    return std::make_shared<Engine::CodeTemplate>("UIPSettings", [withSoundButton](Engine::GameObject& root) {
        root.AddComponent<Engine::UI::RectTransform>()->StretchToParent();
        root.AddComponent<Engine::UI::CanvasGroup>();
        auto button = [](Engine::Transform& parent, const char* name, float y) {
            Engine::GameObject* object = Element(name, parent, {-400.0f, y}, {120.0f, 120.0f});
            object->AddComponent<Engine::UI::Image>();
            object->AddComponent<Engine::UI::Button>();
            // The icon lies over the middle of its button, just where CentreOf aims, so it is
            // taken out of raycasts to let the tap reach the button. It must stay the first child,
            // since iconOf below looks it up by index 0.
            Element("Icon", object->GetTransform(), {0, 0}, {80, 80})->AddComponent<Engine::UI::Image>()->SetRaycastTarget(false);
            return object;
        };
        // The buttons form one column, 160 apart from 800 down to 160. At 120 high they leave 40
        // units between them.
        Engine::GameObject* gear = button(root.GetTransform(), "Gear", 800.0f);
        Engine::GameObject* opened = Element("Opened", root.GetTransform(), {0, 0}, {1080, 1920});
        // Without the sound button its slot at 640 stays empty and the others keep their places.
        Engine::GameObject* sound = withSoundButton ? button(opened->GetTransform(), "Sound", 640.0f) : nullptr;
        Engine::GameObject* vibration = button(opened->GetTransform(), "Vibration", 480.0f);
        Engine::GameObject* rate = button(opened->GetTransform(), "RateUs", 320.0f);
        Engine::GameObject* info = button(opened->GetTransform(), "Info", 160.0f);
        auto* panel = root.AddComponent<UIPSettings>();
        // A null object gives an empty reference, which is how the panel gets no sound button.
        auto buttonOf = [](Engine::GameObject* object) { return Engine::Ref<Engine::UI::Button>(object ? object->GetComponent<Engine::UI::Button>() : nullptr); };
        auto iconOf = [](Engine::GameObject* object) {
            return Engine::Ref<Engine::UI::Image>(object ? object->GetTransform().GetChild(0).GetGameObject().GetComponent<Engine::UI::Image>() : nullptr);
        };
        SerializedField<Engine::Ref<Engine::UI::Button>>(*panel, "_settingsButton") = buttonOf(gear);
        SerializedField<Engine::Ref<Engine::GameObject>>(*panel, "_openedPart") = opened;
        SerializedField<Engine::Ref<Engine::UI::Button>>(*panel, "_soundButton") = buttonOf(sound);
        // Without a sound button this field borrows the vibration icon, so both icon fields point
        // to one image and a wrong colouring by the sound setting would be seen on it.
        SerializedField<Engine::Ref<Engine::UI::Image>>(*panel, "_soundIcon") = iconOf(sound ? sound : vibration);
        SerializedField<Engine::Ref<Engine::UI::Button>>(*panel, "_vibrationButton") = buttonOf(vibration);
        SerializedField<Engine::Ref<Engine::UI::Image>>(*panel, "_vibrationIcon") = iconOf(vibration);
        SerializedField<Engine::Ref<Engine::UI::Button>>(*panel, "_rateUsButton") = buttonOf(rate);
        SerializedField<Engine::Ref<Engine::UI::Button>>(*panel, "_infoButton") = buttonOf(info);
        SerializedField<Engine::Color>(*panel, "_enabledIconColor") = kOn;
        SerializedField<Engine::Color>(*panel, "_disabledIconColor") = kOff;
    });
}

// The indicator is listed first and shown at start; the panel is listed second and not shown. The
// frames give the root time to create both before the panel is looked up.
void SettingsPanel::CreatePanel(bool withSoundButton) {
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

// Neither call is waited for, so two frames are stepped before the panel is checked. It can be
// called again after a hide.
void SettingsPanel::Show() {
    UIM::DisplayPanel<UIPSettings>().Forget();
    UIM::FadeOut(0.0f).Forget();
    StepFrames(2);
    ASSERT_TRUE(Panel->GetGameObject().ActiveInHierarchy());
}

// A null or hidden button fails the test, but the assertion returns only from this helper, so the
// caller goes on to its next line.
void SettingsPanel::TapOn(Engine::UI::Button* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->GetGameObject().ActiveInHierarchy());
    Tap(CentreOf(*button));
}

} // namespace SettingsTesting
