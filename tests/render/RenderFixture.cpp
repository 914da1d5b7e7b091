/*
 * Joins a window backend to the headless engine and gives tests the means to build a small scene,
 * draw one frame and compare its pixels. The window outlives a restart of the engine: the same
 * backend is installed into each new one, and the ambient light is set again.
 */
#include "RenderFixture.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/modules/EngineTypes.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/RenderSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Testing {

void RenderFixture::SetUp() {
    HeadlessFixture::SetUp();
    Engine::WindowOptions options;
    options.VSync = false;
    std::string problem;
    _backend = Engine::WindowBackend::Open(options, &problem);
    // The skip returns from here, so nothing is installed. TearDown still runs, which is why it
    // must cope with an empty backend pointer.
    if (!_backend) GTEST_SKIP() << "Rendering tests need a display: " << problem;
    _backend->SetFramePacing(false);
    InstallBackend();
}

void RenderFixture::TearDown() {
    // The engine goes first, because the backend installed in it must not be destroyed while it
    // still runs.
    StopEngine();
    _backend.reset();
}

void RenderFixture::InstallBackend() {
    Engine::RegisterEngineTypes();
    _backend->Install(Runtime());
    UseFlatWhiteAmbient();
}

void RenderFixture::RestartEngine(const std::string& prefsPath) {
    StartEngine(prefsPath);
    InstallBackend();
}

const Engine::Rendering::FrameImage& RenderFixture::RenderFrame() {
    // The capture has to be requested before the step, since it applies to the next frame drawn.
    _backend->CaptureNextFrame();
    StepFrames(1);
    return _backend->LastCapture();
}

Engine::Camera* RenderFixture::AddCamera(const Engine::Vector3& position, const Engine::Vector3& target) {
    Engine::GameObject* object = Engine::GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    object->GetTransform().SetPosition(position);
    // The position must be set before this, as the direction to the target is taken from where the
    // object stands.
    object->GetTransform().LookAt(target);
    auto* camera = object->AddComponent<Engine::Camera>();
    camera->SetBackgroundColor(Engine::Color::Black());
    return camera;
}

Engine::GameObject* RenderFixture::AddCube(const Engine::Vector3& position, const Engine::Color& color, float size) {
    Engine::GameObject* object = Engine::GameObject::Create("Cube");
    object->GetTransform().SetPosition(position);
    object->GetTransform().SetLocalScale(Engine::Vector3(size));
    auto* renderer = object->AddComponent<Engine::MeshRenderer>();
    renderer->SetMesh(Engine::Mesh::Box());
    renderer->SetSharedMaterial(std::make_shared<Engine::Material>(color));
    return object;
}

void RenderFixture::UseFlatWhiteAmbient() {
    Engine::RenderSettings::SetAmbientMode(Engine::AmbientMode::Flat);
    Engine::RenderSettings::SetAmbientSkyColor(Engine::Color::White());
}

Engine::Vector2 RenderFixture::ScreenPointOf(const Engine::Camera& camera, const Engine::Vector3& world) {
    const Engine::Vector3 point = camera.WorldToScreenPoint(world, Engine::Screen::Size());
    // A point inside a pixel is named by that pixel's lower corner: 12.7 becomes 12.
    return Engine::Vector2(std::floor(point.x), std::floor(point.y));
}

int ColorDistance(const Engine::Color32& actual, const Engine::Color& expected) {
    auto channel = [](uint8_t value, float wanted) {
        // The wanted value is clamped and rounded to a byte, so 0.5 becomes 128. Both sides are
        // ints, so the difference may be negative before abs.
        return std::abs(static_cast<int>(value) - static_cast<int>(std::lround(std::clamp(wanted, 0.0f, 1.0f) * 255.0f)));
    };
    // The worst channel decides, not the sum: one channel off by 4 gives 4 even if the other two
    // match.
    return std::max({channel(actual.r, expected.r), channel(actual.g, expected.g), channel(actual.b, expected.b)});
}

std::string Describe(const Engine::Color32& color) {
    return "(" + std::to_string(color.r) + ", " + std::to_string(color.g) + ", " + std::to_string(color.b) + ")";
}

} // namespace Testing
