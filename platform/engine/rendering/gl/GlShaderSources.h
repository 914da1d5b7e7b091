#pragma once
#include <cstdint>
#include <string_view>

namespace Engine::Rendering {

// Vertex attribute locations shared by the shader sources and the vertex array setups.
namespace GlAttribute {
constexpr uint32_t Position = 0;
constexpr uint32_t Normal = 1;       // lit meshes
constexpr uint32_t Uv = 1;           // UI and sprite quads
constexpr uint32_t Color = 2;        // mesh vertex colour, UI tint
constexpr uint32_t InstanceModel = 3; // four columns: 3, 4, 5, 6
constexpr uint32_t InstanceTint = 7;
constexpr uint32_t InstanceUvRect = 8;
} // namespace GlAttribute

// The renderer's shaders, without their `#version` line (see GlShaderProgram::VersionPrefix).
struct GlShaderSource {
    std::string_view Name;
    std::string_view Vertex;
    std::string_view Fragment;
};

namespace GlShaders {
// Instanced meshes: Lambert with a directional light, three-colour ambient by the normal's height,
// linear fog by distance to the camera.
extern const GlShaderSource Lit;
// Instanced ground shadows: a flat quad whose darkness fades from its middle to a circle at its
// edges (one quad per shadow instead of a disc of many triangles), fogged like lit meshes.
extern const GlShaderSource Shade;
// A vertical gradient behind everything, from a full-screen triangle.
extern const GlShaderSource Sky;
// Instanced sprite quads, unlit.
extern const GlShaderSource Sprite;
// UI quads: tinted images, or distance-field glyphs with an optional outline.
extern const GlShaderSource Ui;
// One direction of a separable Gaussian over a texture, from a full-screen triangle.
extern const GlShaderSource BlurPass;
// UI quads that show the blurred frame beneath them, shaped by their image's alpha.
extern const GlShaderSource BlurComposite;
} // namespace GlShaders

} // namespace Engine::Rendering
