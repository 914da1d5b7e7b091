#pragma once
#include "engine/Engine.h"
#include "engine/physics/Physics.h"
#include "support/HeadlessFixture.h"

#include <string>

namespace PhysicsTesting {

// A static box (no Rigidbody) of `size` centred at `position`.
inline Engine::GameObject* StaticBox(const std::string& name, const Engine::Vector3& position, const Engine::Vector3& size,
                                     Engine::Transform* parent = nullptr) {
    Engine::GameObject* object = Engine::GameObject::Create(name, parent);
    object->GetTransform().SetPosition(position);
    object->AddComponent<Engine::BoxCollider>()->SetSize(size);
    return object;
}

// A dynamic box with a Rigidbody of mass 1.
inline Engine::Rigidbody* BodyBox(const std::string& name, const Engine::Vector3& position,
                                  const Engine::Vector3& size = Engine::Vector3(1.0f)) {
    return StaticBox(name, position, size)->AddComponent<Engine::Rigidbody>();
}

// A floor whose top face is at y = 0, with walls of `height` around a `width` × `width` area.
inline void WalledFloor(float width, float height) {
    StaticBox("Floor", {0.0f, -0.5f, 0.0f}, {width + 2.0f, 1.0f, width + 2.0f});
    const float offset = width * 0.5f + 0.25f;
    StaticBox("WallLeft", {-offset, height * 0.5f, 0.0f}, {0.5f, height, width + 1.0f});
    StaticBox("WallRight", {offset, height * 0.5f, 0.0f}, {0.5f, height, width + 1.0f});
    StaticBox("WallBack", {0.0f, height * 0.5f, -offset}, {width + 1.0f, height, 0.5f});
    StaticBox("WallFront", {0.0f, height * 0.5f, offset}, {width + 1.0f, height, 0.5f});
}

// A headless engine whose every frame is exactly one 0.02 s physics step.
class PhysicsFixture : public Testing::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        SetFrameStep(0.02);
    }
    // A fresh engine, as SetUp makes one.
    void Restart() {
        StartEngine();
        SetFrameStep(0.02);
    }
    void Steps(int count) { StepFrames(count); }
};

} // namespace PhysicsTesting
