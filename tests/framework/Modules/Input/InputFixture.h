#pragma once
#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/Modules/Input/InputImageForwarder.h"
#include "framework/Modules/Input/MInput.h"
#include "rx/CompositeDisposable.h"
#include "support/HeadlessFixture.h"
#include "support/SerializedFieldAccess.h"

#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

namespace InputTests {

using Ferrokit::Modules::Input::MInput;

// The play screen as the game builds it: a screen-space canvas holding a full-screen transparent
// input image with its forwarder, and the input manager in the scene. Pointer input is injected
// through the UI event system, one event per frame.
class InputFixture : public Testing::HeadlessFixture {
protected:
    void TearDown() override {
        _subscriptions.Clear();
        HeadlessFixture::TearDown();
    }

    // `configure` edits the manager's settings before its initialisation, as the editor would.
    MInput& StartInput(int width = 1080, int height = 1920, const std::function<void(MInput&)>& configure = {}) {
        Engine::Screen::SetSize(width, height);
        Canvas = Engine::GameObject::Create("Canvas");
        Canvas->AddComponent<Engine::UI::Canvas>();
        Engine::GameObject* imageObject = Engine::GameObject::Create("InputImage", &Canvas->GetTransform());
        auto* image = imageObject->AddComponent<Engine::UI::Image>();
        image->SetColor(Engine::Color::Clear());
        image->Rect().StretchToParent();
        imageObject->AddComponent<Ferrokit::Modules::Input::InputImageForwarder>();

        Engine::GameObject* managerObject = Engine::GameObject::Create("MInput");
        managerObject->SetActive(false);
        Input = managerObject->AddComponent<MInput>();
        if (configure) configure(*Input);
        managerObject->SetActive(true);
        return *Input;
    }

    template <class Value> static Value& Setting(MInput& input, std::string_view name) {
        return Testing::SerializedField<Value>(input, name);
    }

    // Writes every output command down as it fires, in order ("tap", "dragBegin 130,960", ...).
    void RecordCommands() {
        Note(Input->OnTap, "tap");
        Note(Input->OnTapWithPosition, "tapAt");
        Note(Input->OnLeftTap, "left");
        Note(Input->OnRightTap, "right");
        Note(Input->OnSwipeUp, "swipeUp");
        Note(Input->OnSwipeDown, "swipeDown");
        Note(Input->OnSwipeLeft, "swipeLeft");
        Note(Input->OnSwipeRight, "swipeRight");
        Note(Input->OnHoldStarted, "holdStarted");
        _subscriptions.Add(Input->OnHoldReleased.Subscribe([this](float) { Events.push_back("holdReleased"); }));
        Note(Input->OnDragBegin, "dragBegin");
        Note(Input->OnDrag, "drag");
        Note(Input->OnDragEnd, "dragEnd");
    }

    std::vector<std::string> Events;
    Engine::GameObject* Canvas = nullptr;
    MInput* Input = nullptr;

private:
    void Note(Rx::ReactiveCommand<>& command, std::string name) {
        _subscriptions.Add(command.Subscribe([this, name](Rx::Unit) { Events.push_back(name); }));
    }
    void Note(Rx::ReactiveCommand<Engine::Vector2>& command, std::string name) {
        _subscriptions.Add(command.Subscribe(
            [this, name](const Engine::Vector2& position) { Events.push_back(fmt::format("{} {},{}", name, position.x, position.y)); }));
    }

    Rx::CompositeDisposable _subscriptions;
};

} // namespace InputTests
