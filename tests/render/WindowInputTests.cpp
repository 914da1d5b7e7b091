/*
 * Feeds handmade SDL events to WindowInput and checks what the engine sees of them. Send hands an
 * event and the window's two sizes to Handle; a following StepFrames lets the engine take the
 * input in, after which pointer events are read from the recorder and keys from Input. Outcomes
 * that concern the window itself come straight back from Send, so they need no frame. The recorder
 * covers the whole screen and keeps its list for the whole test, so an expected list has to start
 * with the first event sent.
 */
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/WindowInput.h"
#include "support/HeadlessFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::UI;

namespace {

// Every pointer event that reaches a full-screen image, in order.
class PointerRecorder final : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
public:
    // A copy of the fields the tests compare, since the handler is given a reference to the event
    // data.
    struct Event {
        std::string Kind;
        int PointerId;
        Vector2 Position;
    };
    void OnPointerDown(PointerEventData& data) override { Events.push_back({"down", data.PointerId, data.Position}); }
    void OnPointerUp(PointerEventData& data) override { Events.push_back({"up", data.PointerId, data.Position}); }
    void OnDrag(PointerEventData& data) override { Events.push_back({"drag", data.PointerId, data.Position}); }
    std::vector<Event> Events;
};

// SDL events made by hand: the translation needs no display. The window is 360 × 640 in window
// coordinates over a 720 × 1280 drawable, as on a display of double density.
class WindowInputTest : public Testing::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // Has to equal the drawable size in `space`, because the positions that come out are
        // screen pixels.
        Screen::SetSize(720, 1280);
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* surface = GameObject::Create("Surface");
        surface->GetTransform().SetParent(&canvas->GetTransform(), false);
        // Stretched over the canvas so that every position the tests use hits the recorder.
        surface->AddComponent<Image>()->Rect().StretchToParent();
        recorder = surface->AddComponent<PointerRecorder>();
    }

    // Translates one event without running a frame; several may be sent before a step, and their
    // order is kept.
    WindowInput::Outcome Send(const SDL_Event& event) { return input.Handle(event, space); }
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        // SDL_Event is a union, so the member that belongs to the type is the one to fill.
        // `button` has no meaning for motion and is dropped there.
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
            event.motion.which = which;
        } else {
            event.button.x = x;
            event.button.y = y;
            event.button.button = button;
            event.button.which = which;
        }
        return event;
    }
    // Fingers come as fractions of the window from its top-left corner, unlike the mouse, which
    // comes in window coordinates.
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }
    static SDL_Event Key(Uint32 type, SDL_Scancode scancode, bool repeat = false) {
        SDL_Event event{};
        event.type = type;
        // Keys are matched by scancode, the place on the keyboard, so the key symbol stays zero.
        event.key.keysym.scancode = scancode;
        event.key.repeat = repeat ? 1 : 0;
        return event;
    }
    void ExpectEvents(const std::vector<PointerRecorder::Event>& expected) {
        // Stops this helper before a shorter list is indexed out of range. The assertion leaves
        // the helper and not the test that called it.
        ASSERT_EQ(recorder->Events.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            const auto& seen = recorder->Events[i];
            EXPECT_EQ(seen.Kind, expected[i].Kind) << "event " << i;
            EXPECT_EQ(seen.PointerId, expected[i].PointerId) << "event " << i;
            EXPECT_NEAR(seen.Position.x, expected[i].Position.x, 1e-3f) << "event " << i;
            EXPECT_NEAR(seen.Position.y, expected[i].Position.y, 1e-3f) << "event " << i;
        }
    }

    WindowInput input;
    // Window size first, then drawable size: 720 / 360 = 2 pixels for each window coordinate.
    WindowInput::Space space{{360, 640}, {720, 1280}};
    PointerRecorder* recorder = nullptr;
};

TEST_F(WindowInputTest, TheLeftMouseButtonIsPointerZeroInPixelsFromTheBottomLeft) {
    Send(Mouse(SDL_MOUSEMOTION, 50, 50)); // no button down: not a pointer event
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    // The right button must add no event, and the left press it arrives during must go on
    // undisturbed.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT));
    Send(Mouse(SDL_MOUSEMOTION, 40, 20));
    Send(Mouse(SDL_MOUSEBUTTONUP, 40, 30));
    // Motion after the release is ignored again, just as before the press.
    Send(Mouse(SDL_MOUSEMOTION, 60, 60));
    StepFrames(1);
    // Window pixel (x, y) from the top-left is drawable pixel centre ((x + 0.5) · 2, 1280 − (y + 0.5) · 2).
    ExpectEvents({{"down", 0, {21, 1239}}, {"drag", 0, {81, 1239}}, {"up", 0, {81, 1219}}});
}

TEST_F(WindowInputTest, FingersArePointersFromOneAndTheirMouseEchoesAreIgnored) {
    Send(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f));
    // The echo lies on the same spot as the finger, 0.25 · 360 = 90 and 0.75 · 640 = 480. If it
    // were taken for a real mouse, a "down" of pointer 0 would join the list.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 90, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    Send(Finger(SDL_FINGERMOTION, 77, 0.5f, 0.75f));
    Send(Finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
    Send(Finger(SDL_FINGERMOTION, 77, 0.9f, 0.9f)); // after its release the finger is not followed
    StepFrames(1);
    // SDL's finger id 77 becomes pointer 1. Fractions scale without the mouse's half-pixel shift:
    // x = 0.25 · 720 = 180 and y = (1 - 0.75) · 1280 = 320.
    ExpectEvents({{"down", 1, {180, 320}}, {"drag", 1, {360, 320}}, {"up", 1, {360, 640}}});
}

TEST_F(WindowInputTest, KeysBecomeKeyChangesOncePerPressAndLosingFocusLiftsThem) {
    const struct {
        SDL_Scancode Scancode;
        KeyCode Key;
    } keys[] = {{SDL_SCANCODE_LEFT, KeyCode::LeftArrow}, {SDL_SCANCODE_RIGHT, KeyCode::RightArrow}, {SDL_SCANCODE_UP, KeyCode::UpArrow},
                {SDL_SCANCODE_DOWN, KeyCode::DownArrow}, {SDL_SCANCODE_W, KeyCode::W}, {SDL_SCANCODE_A, KeyCode::A},
                {SDL_SCANCODE_S, KeyCode::S}, {SDL_SCANCODE_D, KeyCode::D}, {SDL_SCANCODE_SPACE, KeyCode::Space},
                {SDL_SCANCODE_RETURN, KeyCode::Return}, {SDL_SCANCODE_ESCAPE, KeyCode::Escape}, {SDL_SCANCODE_Q, KeyCode::None}};
    for (const auto& key : keys) {
        EXPECT_EQ(WindowInput::KeyFor(key.Scancode), key.Key) << SDL_GetScancodeName(key.Scancode);
        // A key without a mapping has no state to query, so just the lookup is checked for it.
        if (key.Key == KeyCode::None) continue;
        Send(Key(SDL_KEYDOWN, key.Scancode));
        StepFrames(1);
        EXPECT_TRUE(Input::GetKeyDown(key.Key)) << SDL_GetScancodeName(key.Scancode);
        // SDL sends further key-down events while a key is held, marked by the repeat flag. The
        // key must stay held without counting as pressed anew.
        Send(Key(SDL_KEYDOWN, key.Scancode, true));
        StepFrames(1);
        EXPECT_FALSE(Input::GetKeyDown(key.Key)) << "auto-repeat is no new press";
        EXPECT_TRUE(Input::GetKey(key.Key));
        Send(Key(SDL_KEYUP, key.Scancode));
        StepFrames(1);
        EXPECT_TRUE(Input::GetKeyUp(key.Key));
        EXPECT_FALSE(Input::GetKey(key.Key));
    }

    // Key and button are both left down on purpose; no release event follows, so the focus loss
    // alone has to produce both.
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    StepFrames(1);
    SDL_Event focusLost{};
    focusLost.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Send(focusLost);
    StepFrames(1);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space)) << "a key held while the window lost focus is lifted";
    // Calling back() on an empty vector is undefined, hence the assertion before it.
    ASSERT_FALSE(recorder->Events.empty());
    EXPECT_EQ(recorder->Events.back().Kind, "up") << "so is the mouse button";
}

TEST_F(WindowInputTest, TheWindowsOwnEventsAreHandedBack) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(Send(quit), WindowInput::Outcome::QuitRequested);
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    EXPECT_EQ(Send(resized), WindowInput::Outcome::Resized);
    // Q has no mapping, so it also shows that an unknown key passes without an outcome.
    EXPECT_EQ(Send(Key(SDL_KEYDOWN, SDL_SCANCODE_Q)), WindowInput::Outcome::None);
}

} // namespace
