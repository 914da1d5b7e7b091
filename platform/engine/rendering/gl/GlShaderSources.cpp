/*
 * Holds the GLSL text of the renderer's passes as constant name, vertex and fragment triples,
 * ready to be handed to a program build. Full-screen passes share one vertex stage and UI passes
 * share another; the instanced ones read a model matrix and tint per instance. Attribute locations
 * are written as literals here and must stay equal to the GlAttribute constants, and uniform names
 * must match the strings the drawing code looks up.
 */
#include "engine/rendering/gl/GlShaderSources.h"

// Every source sticks to what GLSL 3.30 core and GLSL ES 3.00 share. Fragment outputs are
// premultiplied by alpha: every blended pass uses ONE, ONE_MINUS_SRC_ALPHA.

namespace Engine::Rendering::GlShaders {
namespace {

// Needs no vertex buffer: the corner comes from gl_VertexID alone. Ids 0, 1, 2 give corners (0,0),
// (2,0), (0,2), hence clip positions (-1,-1), (3,-1), (-1,3), and v_uv runs from 0 to 1 over the
// visible part. Depth is 1.0, the far plane, so a depth test against a cleared buffer must accept
// equal values.
constexpr std::string_view kFullScreenVertex = R"(
out vec2 v_uv;
void main() {
    // Vertices 0, 1, 2 make a triangle that covers the whole viewport.
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
)";

// Shared by Ui and BlurComposite, so one vertex array serves both. A fragment stage paired with it
// has to take v_uv and v_tint under these names.
constexpr std::string_view kUiVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_tint;
uniform mat4 u_viewProjection;
out vec2 v_uv;
out vec4 v_tint;
void main() {
    v_uv = a_uv;
    v_tint = a_tint;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

} // namespace

// The normal is divided by each axis's squared scale before the model matrix multiplies it: with a
// scale of 2, a component is divided by 4 and then doubled, leaving the half that the inverse
// transpose would give. The 1e-12 floor avoids dividing by zero on a flattened axis. For fog from
// 10 to 60 the range is (10, 0.02), so a distance of 35 gives 0.5. Fog is mixed in before the
// multiplication by alpha, which keeps the output premultiplied.
const GlShaderSource Lit{"lit", R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
layout(location = 7) in vec4 i_tint;
uniform mat4 u_viewProjection;
uniform vec3 u_cameraPosition;
out vec3 v_normal;
out vec4 v_color;
out float v_distance;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    vec4 world = model * vec4(a_position, 1.0);
    // For rotation times scale the inverse transpose is the matrix itself over each axis's squared
    // scale, which saves an inverse per vertex.
    vec3 axisScale = vec3(dot(i_model0.xyz, i_model0.xyz), dot(i_model1.xyz, i_model1.xyz), dot(i_model2.xyz, i_model2.xyz));
    v_normal = mat3(model) * (a_normal / max(axisScale, vec3(1e-12)));
    v_color = a_color * i_tint;
    v_distance = distance(world.xyz, u_cameraPosition);
    gl_Position = u_viewProjection * world;
}
)",
                         R"(
in vec3 v_normal;
in vec4 v_color;
in float v_distance;
uniform vec3 u_lightDirection; // the way the light travels
uniform vec3 u_lightColor;     // colour times intensity; black without a light
uniform vec3 u_ambientSky;
uniform vec3 u_ambientEquator;
uniform vec3 u_ambientGround;
uniform vec3 u_fogColor;
uniform vec2 u_fogRange; // start distance, 1 / (end - start); no fog: a start beyond everything
layout(location = 0) out vec4 o_color;
void main() {
    vec3 n = normalize(v_normal);
    vec3 ambient = n.y >= 0.0 ? mix(u_ambientEquator, u_ambientSky, n.y) : mix(u_ambientEquator, u_ambientGround, -n.y);
    float diffuse = max(dot(n, -u_lightDirection), 0.0);
    vec3 lit = v_color.rgb * (ambient + u_lightColor * diffuse);
    float fog = clamp((v_distance - u_fogRange.x) * u_fogRange.y, 0.0, 1.0);
    o_color = vec4(mix(lit, u_fogColor, fog) * v_color.a, v_color.a);
}
)"};

// Uses the same instance locations as Lit, so the instance data can have the same layout. Opacity
// falls linearly from the middle: halfway to the rim it is half the tint's alpha, and in the
// quad's corners, where the length is about 1.41, the clamp holds it at zero. Only the tint's
// alpha is used; the colour is black plus the fog's share.
const GlShaderSource Shade{"shade", R"(
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
layout(location = 7) in vec4 i_tint;
uniform mat4 u_viewProjection;
uniform vec3 u_cameraPosition;
out vec2 v_fromCentre;
out float v_alpha;
out float v_distance;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    vec4 world = model * vec4(a_position, 1.0);
    v_fromCentre = a_position.xz * 2.0; // the quad's corners at +-0.5: the rim of the disc at length 1
    v_alpha = i_tint.a;
    v_distance = distance(world.xyz, u_cameraPosition);
    gl_Position = u_viewProjection * world;
}
)",
                           R"(
in vec2 v_fromCentre;
in float v_alpha;
in float v_distance;
uniform vec3 u_fogColor;
uniform vec2 u_fogRange; // as the lit shader's
layout(location = 0) out vec4 o_color;
void main() {
    float alpha = v_alpha * clamp(1.0 - length(v_fromCentre), 0.0, 1.0);
    float fog = clamp((v_distance - u_fogRange.x) * u_fogRange.y, 0.0, 1.0);
    // Black lit by nothing, then fogged as the lit shader would.
    o_color = vec4(u_fogColor * fog * alpha, alpha);
}
)"};

// Each pixel is unprojected to the far plane, divided by w, and the camera position subtracted to
// get a view direction, so the matrix and the position must belong to the same camera. The blend
// is 0 at the horizon and 1 straight up or down; with an exponent of 2, a height of 0.5 gives 1 -
// 0.25 = 0.75. Larger exponents keep the horizon colour in a narrower band.
const GlShaderSource Sky{"sky", kFullScreenVertex, R"(
in vec2 v_uv;
uniform mat4 u_inverseViewProjection;
uniform vec3 u_cameraPosition;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_bottom;
uniform float u_exponent;
layout(location = 0) out vec4 o_color;
void main() {
    vec4 far = u_inverseViewProjection * vec4(v_uv * 2.0 - 1.0, 1.0, 1.0);
    vec3 direction = normalize(far.xyz / far.w - u_cameraPosition);
    float height = clamp(direction.y, -1.0, 1.0);
    float towardsPole = 1.0 - pow(1.0 - abs(height), u_exponent);
    o_color = vec4(mix(u_horizon, height >= 0.0 ? u_top : u_bottom, towardsPole), 1.0);
}
)"};

// Corners run from -0.5 to 0.5, so adding 0.5 picks between the two ends of i_uvRect: corner
// (-0.5, 0.5) reads u from x and v from w. The sampled colour is multiplied by alpha here, so the
// texture is expected with straight alpha.
const GlShaderSource Sprite{"sprite", R"(
layout(location = 0) in vec2 a_corner;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
layout(location = 7) in vec4 i_tint;
layout(location = 8) in vec4 i_uvRect;
uniform mat4 u_viewProjection;
out vec2 v_uv;
out vec4 v_tint;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    v_uv = mix(i_uvRect.xy, i_uvRect.zw, a_corner + 0.5);
    v_tint = i_tint;
    gl_Position = u_viewProjection * (model * vec4(a_corner, 0.0, 1.0));
}
)",
                            R"(
in vec2 v_uv;
in vec4 v_tint;
uniform sampler2D u_texture;
layout(location = 0) out vec4 o_color;
void main() {
    vec4 color = texture(u_texture, v_uv) * v_tint;
    o_color = vec4(color.rgb * color.a, color.a);
}
)"};

// Glyph coverage is a smooth step around the field value 0.5. An outline width of 0.2 moves the
// outline's edge out to 0.3, and the outline is laid under the fill by weighting it with the
// fill's remaining transparency. Both colours are premultiplied first, so the sum is too. Plain
// images return before any of this.
const GlShaderSource Ui{"ui", kUiVertex, R"(
in vec2 v_uv;
in vec4 v_tint;
uniform sampler2D u_texture;
uniform bool u_distanceField;
uniform float u_outlineWidth; // in field values below the glyph's edge at 0.5
uniform vec4 u_outlineColor;
layout(location = 0) out vec4 o_color;
void main() {
    if (!u_distanceField) {
        vec4 color = texture(u_texture, v_uv) * v_tint;
        o_color = vec4(color.rgb * color.a, color.a);
        return;
    }
    float field = texture(u_texture, v_uv).r;
    // Antialias over about one screen pixel whatever the text size.
    float soft = max(fwidth(field) * 0.75, 1e-4);
    vec4 fill = vec4(v_tint.rgb * v_tint.a, v_tint.a) * smoothstep(0.5 - soft, 0.5 + soft, field);
    if (u_outlineWidth > 0.0) {
        float edge = 0.5 - u_outlineWidth;
        vec4 outline = vec4(u_outlineColor.rgb * u_outlineColor.a, u_outlineColor.a) * smoothstep(edge - soft, edge + soft, field);
        fill += outline * (1.0 - fill.a);
    }
    o_color = fill;
}
)"};

// Run once per axis, with u_step along that axis. The centre weight plus twice the other four is
// 0.2042 + 2 * 0.3979 = 1.0, so brightness is kept; changed weights have to keep that sum.
const GlShaderSource BlurPass{"blur", kFullScreenVertex, R"(
in vec2 v_uv;
uniform sampler2D u_source;
uniform vec2 u_step; // texture coordinates between neighbouring taps
layout(location = 0) out vec4 o_color;
void main() {
    // Nine taps of a Gaussian with a deviation of two taps.
    const float weights[5] = float[5](0.2042, 0.1802, 0.1238, 0.0663, 0.0276);
    vec4 sum = texture(u_source, v_uv) * weights[0];
    for (int i = 1; i < 5; ++i) {
        vec2 offset = u_step * float(i);
        sum += (texture(u_source, v_uv + offset) + texture(u_source, v_uv - offset)) * weights[i];
    }
    o_color = sum;
}
)"};

// The blurred frame is looked up by screen position, not by the quad's coordinates: with a target
// 1000 pixels wide, x = 250.5 reads at 0.2505. The image's own colour is ignored, and its alpha
// times the tint's alpha decides how much of the blur shows.
const GlShaderSource BlurComposite{"blur composite", kUiVertex, R"(
in vec2 v_uv;
in vec4 v_tint;
uniform sampler2D u_texture;
uniform sampler2D u_blurred;
uniform vec2 u_inverseTargetSize;
layout(location = 0) out vec4 o_color;
void main() {
    vec3 beneath = texture(u_blurred, gl_FragCoord.xy * u_inverseTargetSize).rgb;
    float alpha = v_tint.a * texture(u_texture, v_uv).a;
    o_color = vec4(beneath * v_tint.rgb * alpha, alpha);
}
)"};

} // namespace Engine::Rendering::GlShaders
