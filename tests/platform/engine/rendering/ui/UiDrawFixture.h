#pragma once
#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/modules/EngineTypes.h"
#include "engine/rendering/ui/UiDrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

namespace UiDrawTesting {

// Sets an environment variable (or removes it when `value` is empty) for one scope.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value.empty()) ::unsetenv(name);
        else ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (_old) ::setenv(_name, _old->c_str(), 1);
        else ::unsetenv(_name);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* _name;
    std::optional<std::string> _old;
};

// A 720 x 1280 screen under a canvas authored for 1080 x 1920, so one canvas unit is 2/3 of a pixel:
// positions that ignore the canvas scale show up as wrong.
class UiDrawFixture : public Testing::HeadlessFixture {
protected:
    static constexpr float kFactor = 2.0f / 3.0f;

    void SetUp() override {
        HeadlessFixture::SetUp();
        Engine::RegisterEngineTypes();
        Engine::Screen::SetSize(720, 1280);
        Root = Engine::GameObject::Create("Canvas");
        RootCanvas = Root->AddComponent<Engine::UI::Canvas>();
        Root->AddComponent<Engine::UI::CanvasScaler>();
    }

    // A child element with a graphic (or any component) of type T, centred at `position` of its parent.
    template <class T>
    T* Add(Engine::GameObject& parent, const char* name, const Engine::Vector2& position, const Engine::Vector2& size) {
        Engine::GameObject* child = Engine::GameObject::Create(name, &parent.GetTransform());
        auto* rect = child->AddComponent<Engine::UI::RectTransform>();
        rect->SetAnchoredPosition(position);
        rect->SetSizeDelta(size);
        return child->AddComponent<T>();
    }

    Engine::Rendering::UiDrawList Build() {
        Engine::Rendering::UiDrawList list;
        Engine::Rendering::BuildUiDrawList(Engine::Screen::Size(), list);
        return list;
    }

    Engine::GameObject* Root = nullptr;
    Engine::UI::Canvas* RootCanvas = nullptr;
};

// Geometry of one command's triangles.
inline float SignedArea(const Engine::Rendering::UiDrawList& list, const Engine::Rendering::UiDrawCommand& command) {
    float area = 0.0f;
    for (uint32_t i = command.FirstIndex; i < command.FirstIndex + command.IndexCount; i += 3) {
        const Engine::Vector3& a = list.Vertices[list.Indices[i]].Position;
        const Engine::Vector3& b = list.Vertices[list.Indices[i + 1]].Position;
        const Engine::Vector3& c = list.Vertices[list.Indices[i + 2]].Position;
        area += 0.5f * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    }
    return area;
}

struct Bounds {
    Engine::Vector2 Min{1e30f}, Max{-1e30f};
};

inline Bounds BoundsOf(const Engine::Rendering::UiDrawList& list, const Engine::Rendering::UiDrawCommand& command) {
    Bounds bounds;
    for (uint32_t i = command.FirstIndex; i < command.FirstIndex + command.IndexCount; ++i) {
        const Engine::Vector3& p = list.Vertices[list.Indices[i]].Position;
        bounds.Min = glm::min(bounds.Min, Engine::Vector2(p));
        bounds.Max = glm::max(bounds.Max, Engine::Vector2(p));
    }
    return bounds;
}

} // namespace UiDrawTesting
