/*
 * Checks the on-screen joystick picture: when it is visible, where it is placed and how far its
 * handle moves. SetUp leaves the panel inactive so that BuildPicture can fill in the component's
 * references before activation runs its enable step. Tests therefore build first and activate
 * second, or skip building to see how missing references are handled.
 */
#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/Modules/Input/UIElementJoystick.h"
#include "support/HeadlessFixture.h"
#include "support/SerializedFieldAccess.h"

#include <gtest/gtest.h>

using namespace Engine;
using Ferrokit::Modules::Input::UIElementJoystick;

namespace {

// The joystick picture as a panel holds it: the whole joystick (shown and placed), a handle zone
// 300 x 200 and the handle inside it.
class UIElementJoystickTest : public Testing::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        Screen::SetSize(1080, 1920);
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<UI::Canvas>();
        panel = GameObject::Create("JoystickPanel", &canvas->GetTransform());
        // Must come before AddComponent, otherwise the component would be enabled while its
        // references are still empty.
        panel->SetActive(false);
        joystick = panel->AddComponent<UIElementJoystick>();
    }

    // Creates the nested objects and stores them in the four serialized references; needs the
    // joystick component from SetUp.
    void BuildPicture() {
        whole = GameObject::Create("Joystick", &panel->GetTransform());
        wholeRect = whole->AddComponent<UI::RectTransform>();
        GameObject* zone = GameObject::Create("HandleZone", &whole->GetTransform());
        zoneRect = zone->AddComponent<UI::RectTransform>();
        zoneRect->SetSizeDelta({300, 200});
        GameObject* handle = GameObject::Create("Handle", &zone->GetTransform());
        handleRect = handle->AddComponent<UI::RectTransform>();
        Field<Ref<GameObject>>("_joystickObject") = whole;
        Field<Ref<UI::RectTransform>>("_wholeJoystickRT") = wholeRect;
        Field<Ref<UI::RectTransform>>("_joystickHandleRT") = handleRect;
        Field<Ref<UI::RectTransform>>("_handleZone") = zoneRect;
    }

    template <class Value> Value& Field(std::string_view name) { return Testing::SerializedField<Value>(*joystick, name); }

    // The picture pointers below stay null in a test that does not call BuildPicture.
    GameObject* panel = nullptr;
    UIElementJoystick* joystick = nullptr;
    GameObject* whole = nullptr;
    UI::RectTransform* wholeRect = nullptr;
    UI::RectTransform* zoneRect = nullptr;
    UI::RectTransform* handleRect = nullptr;
};

} // namespace

TEST_F(UIElementJoystickTest, HiddenOnEnableShownWherePlacedAndMovedWithoutShowing) {
    BuildPicture();
    panel->SetActive(true);
    EXPECT_FALSE(whole->ActiveSelf());
    EXPECT_EQ(Log().EntriesAt(LogLevel::Error).size(), 0u);

    joystick->ShowJoystick({200, 300});
    EXPECT_TRUE(whole->ActiveSelf());
    EXPECT_EQ(wholeRect->AnchoredPosition(), Vector2(200, 300));
    joystick->SetPosition({250, 320});
    EXPECT_EQ(wholeRect->AnchoredPosition(), Vector2(250, 320));
    joystick->HideJoystick();
    EXPECT_FALSE(whole->ActiveSelf());
    joystick->SetPosition({260, 330});
    EXPECT_FALSE(whole->ActiveSelf()) << "placing does not show";
    EXPECT_EQ(wholeRect->AnchoredPosition(), Vector2(260, 330));

    // Shown once more before the panel is toggled, so the hidden state afterwards cannot be left
    // over from the earlier HideJoystick.
    joystick->ShowJoystick({100, 100});
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_FALSE(whole->ActiveSelf()) << "hidden again on every enable";
}

TEST_F(UIElementJoystickTest, TheHandleTravelsHalfTheZoneHeightAtFullDeflection) {
    BuildPicture();
    panel->SetActive(true);
    struct Case {
        Vector2 Value, Handle;
    };
    // The zone is 200 high, so full deflection moves the handle 100 on either axis; half the width
    // would give 150. For example, {0.6, -0.8} lands at {60, -80}.
    for (const Case& c : {Case{{1, 0}, {100, 0}}, Case{{0.6f, -0.8f}, {60, -80}}, Case{{-0.5f, 0}, {-50, 0}}, Case{{0, 0}, {0, 0}}}) {
        joystick->SetHandle(c.Value);
        EXPECT_NEAR(handleRect->AnchoredPosition().x, c.Handle.x, 1e-4f) << c.Value.x << "," << c.Value.y;
        EXPECT_NEAR(handleRect->AnchoredPosition().y, c.Handle.y, 1e-4f) << c.Value.x << "," << c.Value.y;
    }
}

TEST_F(UIElementJoystickTest, MissingPartsAreReportedOnceAndLeftAlone) {
    panel->SetActive(true);
    // One error for each of the four unassigned references, logged on enable.
    EXPECT_EQ(Log().EntriesAt(LogLevel::Error).size(), 4u);
    joystick->ShowJoystick({1, 1});
    joystick->SetHandle({1, 0});
    joystick->HideJoystick();
    // The calls above must tolerate the empty references without adding to the log, so the count
    // is unchanged.
    EXPECT_EQ(Log().EntriesAt(LogLevel::Error).size(), 4u);
}
