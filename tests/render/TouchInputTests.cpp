#include "RenderFixture.h"

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

using namespace Engine;
using namespace Engine::UI;

namespace {

// Synthetic touches through a real window: SDL finger events (and the mouse events SDL makes up
// from touches) are pushed into its queue, and the next frame reads them as a phone's would.
// The lower half of the screen is the joystick's touch area, a button sits in the upper half.
class TouchInputTest : public Testing::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped()) return;
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* pad = GameObject::Create("JoystickArea");
        pad->GetTransform().SetParent(&canvas->GetTransform(), false);
        RectTransform& padRect = pad->AddComponent<Image>()->Rect();
        padRect.SetAnchors({0, 0}, {1, 0.5f});
        padRect.SetSizeDelta({0, 0});
        joystick = pad->AddComponent<OnScreenJoystick>();
        GameObject* play = GameObject::Create("Play");
        play->GetTransform().SetParent(&canvas->GetTransform(), false);
        RectTransform& playRect = play->AddComponent<Image>()->Rect();
        playRect.SetAnchors({0.25f, 0.7f}, {0.75f, 0.8f});
        playRect.SetSizeDelta({0, 0});
        button = play->AddComponent<Button>();
        subscription = button->OnClick().Subscribe([this](Rx::Unit) { ++clicks; });
        StepFrames(1);
    }
    void TearDown() override {
        if (subscription) subscription->Dispose();
        RenderFixture::TearDown();
    }

    // x, y in 0..1 across the window from its top-left corner, as SDL gives fingers.
    static void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        event.tfinger.pressure = 1.0f;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    // The mouse events SDL makes up for a touch, in window coordinates.
    void TouchMouse(Uint32 type, float x, float y) {
        const Vector2 size = Backend().GetWindow().Size();
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.which = SDL_TOUCH_MOUSEID;
            event.motion.x = static_cast<Sint32>(x * size.x);
            event.motion.y = static_cast<Sint32>(y * size.y);
            event.motion.state = SDL_BUTTON_LMASK;
        } else {
            event.button.which = SDL_TOUCH_MOUSEID;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = static_cast<Sint32>(x * size.x);
            event.button.y = static_cast<Sint32>(y * size.y);
        }
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    OnScreenJoystick* joystick = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    Rx::DisposablePtr subscription;
};

TEST_F(TouchInputTest, OneFingerSteersTheJoystickAndItsMouseEchoIsNoSecondPointer) {
    Finger(SDL_FINGERDOWN, 5, 0.5f, 0.8f);
    TouchMouse(SDL_MOUSEBUTTONDOWN, 0.5f, 0.8f);
    StepFrames(1);
    ASSERT_TRUE(joystick->IsPressed());
    // A quarter of the width to the right and a bit up the screen: right and forward.
    Finger(SDL_FINGERMOTION, 5, 0.75f, 0.75f);
    TouchMouse(SDL_MOUSEMOTION, 0.75f, 0.75f);
    StepFrames(2);
    EXPECT_GT(joystick->Direction().x, 0.9f);
    EXPECT_GT(joystick->Direction().y, 0.0f) << "y grows up the screen";
    EXPECT_LE(glm::length(joystick->Direction()), 1.0f + 1e-5f);
    Finger(SDL_FINGERUP, 5, 0.75f, 0.75f);
    TouchMouse(SDL_MOUSEBUTTONUP, 0.75f, 0.75f);
    StepFrames(2);
    EXPECT_FALSE(joystick->IsPressed());
    EXPECT_EQ(joystick->Direction(), Vector2(0, 0));
    EXPECT_FALSE(EventSystem::AnyPointerDown()) << "no pointer is left down by the mouse echo";
    EXPECT_EQ(clicks, 0);
}

TEST_F(TouchInputTest, ASecondFingerIsIgnoredWithoutMultiTouchAndIsASecondPointerWithIt) {
    for (bool multiTouch : {false, true}) {
        SCOPED_TRACE(multiTouch ? "multi-touch on" : "multi-touch off");
        EventSystem::SetMultiTouchEnabled(multiTouch);
        clicks = 0;
        Finger(SDL_FINGERDOWN, 1, 0.5f, 0.8f); // the joystick
        StepFrames(1);
        Finger(SDL_FINGERDOWN, 2, 0.5f, 0.25f); // the button, while steering
        StepFrames(1);
        Finger(SDL_FINGERMOTION, 1, 0.75f, 0.8f);
        Finger(SDL_FINGERUP, 2, 0.5f, 0.25f);
        StepFrames(1);
        EXPECT_EQ(clicks, multiTouch ? 1 : 0);
        EXPECT_TRUE(joystick->IsPressed()) << "the first finger still steers";
        EXPECT_GT(joystick->Direction().x, 0.9f);
        Finger(SDL_FINGERUP, 1, 0.75f, 0.8f);
        StepFrames(1);
        EXPECT_FALSE(EventSystem::AnyPointerDown());
    }
}

TEST_F(TouchInputTest, ATouchThatLeavesTheButtonBeforeLiftingDoesNotClick) {
    Finger(SDL_FINGERDOWN, 3, 0.5f, 0.25f);
    StepFrames(1);
    Finger(SDL_FINGERMOTION, 3, 0.5f, 0.4f);
    Finger(SDL_FINGERUP, 3, 0.5f, 0.4f);
    StepFrames(1);
    EXPECT_EQ(clicks, 0);
    Finger(SDL_FINGERDOWN, 4, 0.5f, 0.25f);
    Finger(SDL_FINGERUP, 4, 0.52f, 0.26f);
    StepFrames(1);
    EXPECT_EQ(clicks, 1) << "a tap on it does";
}

} // namespace
