#pragma once
#include "engine/Math.h"
#include "engine/rendering/gl/FrameCapture.h"
#include "engine/window/WindowBackend.h"
#include "support/HeadlessFixture.h"

#include <memory>
#include <string>

namespace Engine {
class Camera;
class GameObject;
} // namespace Engine

namespace Testing {

// An engine drawing into a real window (a virtual display under CTest). Every test is skipped,
// with the reason, where no window can be opened. The scene starts with flat white ambient light
// and no light source, so an unlit surface shows exactly its colour.
class RenderFixture : public HeadlessFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh engine with the same window, for table cases that each need an empty scene;
    // `prefsPath` empty keeps its preferences in memory.
    void RestartEngine(const std::string& prefsPath = {});
    // Runs one frame and returns what it drew.
    const Engine::Rendering::FrameImage& RenderFrame();

    // A main camera at `position` looking at `target`, over a black background.
    static Engine::Camera* AddCamera(const Engine::Vector3& position, const Engine::Vector3& target);
    // A box of side `size` with a material of its own in `color`.
    static Engine::GameObject* AddCube(const Engine::Vector3& position, const Engine::Color& color, float size = 1.0f);
    static void UseFlatWhiteAmbient();

    // Where `world` lands on the screen, in whole pixels.
    static Engine::Vector2 ScreenPointOf(const Engine::Camera& camera, const Engine::Vector3& world);

    Engine::WindowBackend& Backend() { return *_backend; }

private:
    void InstallBackend();
    std::unique_ptr<Engine::WindowBackend> _backend;
};

// Channel steps a rendered colour may be off by: rounding and interpolation on the rasteriser.
inline constexpr int kColorTolerance = 3;

// Channel distance in 0..255 between a read-back pixel and an expected colour (alpha ignored).
int ColorDistance(const Engine::Color32& actual, const Engine::Color& expected);
std::string Describe(const Engine::Color32& color);

} // namespace Testing
