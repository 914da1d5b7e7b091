/*
 * Draws small scenes and compares single pixels with colours worked out by hand, or the frame's
 * draw counters with expected numbers. The usual path is to build the scene, render one frame,
 * find the pixel where a world point lands and measure its colour distance. Table tests restart
 * the engine for each row, so no object or render setting is carried into the next. The fixture's
 * white ambient light leaves surfaces in their own colour, so any difference comes from the effect
 * under test. Rows of the image count from the bottom: row 0 is the lowest.
 */
#include "RenderFixture.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/rendering/BlobShadow.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/RenderSettings.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/rendering/gl/RenderStats.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;
using Rendering::RenderStats;

namespace {

class SceneRenderingTest : public Testing::RenderFixture {};

TEST_F(SceneRenderingTest, CubesShowTheirColoursWhereTheyProject) {
    Camera* camera = AddCamera({0, 0, -10}, {0, 0, 0});
    // Off-centre and unlike each other, so a mirrored or shifted projection lands on the wrong colour.
    const struct {
        Vector3 Position;
        Color Tint;
    } cubes[] = {{{-2.0f, 1.5f, 0.0f}, {0.9f, 0.1f, 0.1f}}, {{1.0f, -2.5f, 0.0f}, {0.1f, 0.8f, 0.2f}}, {{2.5f, 3.0f, 2.0f}, {0.2f, 0.3f, 0.9f}}};
    for (const auto& cube : cubes) AddCube(cube.Position, cube.Tint);

    const Rendering::FrameImage& frame = RenderFrame();
    ASSERT_EQ(frame.Width, Screen::Width());
    ASSERT_EQ(frame.Height, Screen::Height());
    for (const auto& cube : cubes) {
        // The projected point is the cube's centre, which lies inside it. The line of sight enters
        // through a face on the way there, and without a light all faces have the same colour.
        const Vector2 at = ScreenPointOf(*camera, cube.Position);
        const Color32 seen = frame.Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
        EXPECT_LE(Testing::ColorDistance(seen, cube.Tint), Testing::kColorTolerance) << "at " << at.x << ", " << at.y << " saw " << Testing::Describe(seen);
    }
    // No cube reaches this corner, so the match has to be exact, without the usual tolerance.
    EXPECT_LE(Testing::ColorDistance(frame.Pixel(5, 5), Color::Black()), 0) << "the background shows the camera's colour";
}

TEST_F(SceneRenderingTest, OneDrawCallPerMeshAndBlendKindWhateverTheColours) {
    const struct Case {
        const char* What;
        int Cubes;
        bool ColouredMesh;   // a second mesh, with vertex colours
        bool SeeThroughCube; // a cube with alpha below 1
        int Particles;       // drawn as small cubes
        bool Sky;
        // Cubes that share a mesh go out in one call whatever their colours. Another mesh or a
        // blended cube adds a call and an instance (40 + 1 = 41 in 2 calls). Particles join the
        // cubes' call (40 + 25 = 65 in 1), and the sky adds a call but no instance.
        int DrawCalls;
        int Instances;
    } cases[] = {
        {"cubes of six colours", 300, false, false, 0, false, 1, 300},
        {"plus a second mesh", 40, true, false, 0, false, 2, 41},
        {"plus a see-through cube", 40, false, true, 0, false, 2, 41},
        {"plus particles", 40, false, false, 25, false, 1, 65},
        {"plus a sky", 40, false, false, 0, true, 2, 40},
    };
    const Color palette[] = {Color::Red(), Color::Green(), Color::Blue(), {1, 1, 0, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}};
    for (const Case& c : cases) {
        // Without a fresh engine the cubes of earlier rows would be counted again.
        RestartEngine();
        AddCamera({0, 0, -40}, {0, 0, 0});
        // Rows of twenty: 300 cubes fill x from -10 to 9 and y from -7 to 7, with neighbours in
        // different colours.
        for (int i = 0; i < c.Cubes; ++i)
            AddCube({static_cast<float>(i % 20) - 10.0f, static_cast<float>(i / 20) - 7.0f, 0.0f}, palette[i % 6], 0.8f);
        if (c.ColouredMesh) {
            // The box is copied so that the colours go onto a separate mesh, not onto the one the
            // plain cubes use.
            auto mesh = std::make_shared<Mesh>(*Mesh::Box());
            mesh->Colors.assign(mesh->Vertices.size(), Color::Green());
            auto* renderer = GameObject::Create("Model")->AddComponent<MeshRenderer>();
            renderer->SetMesh(mesh);
            renderer->SetSharedMaterial(std::make_shared<Material>());
        }
        // It has the same mesh as the others, so only its alpha of 0.5 can be the cause of the
        // second call.
        if (c.SeeThroughCube) AddCube({0, 10, 0}, {1, 1, 1, 0.5f});
        if (c.Particles > 0) {
            auto* system = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
            std::vector<ParticleSystem::Particle> particles(static_cast<size_t>(c.Particles));
            for (size_t i = 0; i < particles.size(); ++i) {
                particles[i].Position = {static_cast<float>(i) * 0.5f - 6.0f, 12.0f, 0.0f};
                particles[i].Size = 0.3f;
                // Long enough to outlast the single frame, so all the particles are still alive
                // when they are counted.
                particles[i].RemainingLifetime = 100.0f;
                particles[i].Color = palette[i % 6];
            }
            system->SetParticles(particles);
        }
        if (c.Sky) RenderSettings::SetSkybox(std::make_shared<Material>());

        RenderFrame();
        // The counters belong to the last frame drawn, so they are read straight after it.
        const RenderStats& stats = RenderStats::Last();
        EXPECT_EQ(stats.SceneDrawCalls, c.DrawCalls) << c.What;
        EXPECT_EQ(stats.SceneInstances, c.Instances) << c.What;
    }
}

TEST_F(SceneRenderingTest, FogBlendsTowardsItsColourBetweenStartAndEnd) {
    const struct Case {
        float FrontDistance; // of the cube's face turned to the camera
        // The share is (distance - 10) / (50 - 10), held between 0 and 1. At 20 it is 10 / 40 =
        // 0.25 and at 45 it is 35 / 40 = 0.875; 5 lies before the start and 80 beyond the end.
        float FogShare;
    } cases[] = {{5.0f, 0.0f}, {20.0f, 0.25f}, {30.0f, 0.5f}, {45.0f, 0.875f}, {80.0f, 1.0f}};
    const Color fog{1.0f, 0.0f, 1.0f, 1.0f};
    for (const Case& c : cases) {
        RestartEngine();
        RenderSettings::SetFog(true);
        RenderSettings::SetFogColor(fog);
        RenderSettings::SetFogStartDistance(10.0f);
        RenderSettings::SetFogEndDistance(50.0f);
        AddCamera({0, 0, 0}, {0, 0, 1});
        // The cube is one unit wide, so its centre goes half a unit behind the face: a face at 20
        // needs a centre at 20.5. The camera stands at the origin, which makes the face's z its
        // distance.
        AddCube({0, 0, c.FrontDistance + 0.5f}, Color::White());
        const Rendering::FrameImage& frame = RenderFrame();
        const Color expected = Color::Lerp(Color::White(), fog, c.FogShare);
        const Color32 seen = frame.Pixel(Screen::Width() / 2, Screen::Height() / 2);
        EXPECT_LE(Testing::ColorDistance(seen, expected), Testing::kColorTolerance) << "face at " << c.FrontDistance << " saw " << Testing::Describe(seen);
    }
}

TEST_F(SceneRenderingTest, TheFaceTurnedToTheLightIsTheLitOne) {
    // The camera looks along +Z at the cube's -Z face. Light travelling along +Z hits that face
    // square on; light travelling along -Z only reaches the face hidden behind.
    const struct Case {
        Vector3 LightTravel;
        // The cosine of the angle between the light's travel and +Z, and 0 where that is not
        // positive. The slanted light (0, -1, 1) has length 1.414, so its z share is 1 / 1.414 =
        // 0.707; light along x only grazes the face.
        float Diffuse;
    } cases[] = {{{0, 0, 1}, 1.0f}, {{0, 0, -1}, 0.0f}, {{0, -1, 1}, 0.70710678f}, {{1, 0, 0}, 0.0f}};
    const float albedo = 0.5f, ambient = 0.2f;
    for (const Case& c : cases) {
        RestartEngine();
        // This has to follow the restart, which sets the ambient light back to white.
        RenderSettings::SetAmbientSkyColor({ambient, ambient, ambient, 1});
        AddCamera({0, 0, -6}, {0, 0, 0});
        AddCube({0, 0, 0}, {albedo, albedo, albedo, 1});
        GameObject* sun = GameObject::Create("Sun");
        // The slanted direction is not of unit length, hence the normalize. The up vector is
        // parallel to none of the four directions, as a look rotation needs.
        sun->GetTransform().SetRotation(Math::LookRotation(glm::normalize(c.LightTravel), {0, 1, 0.01f}));
        sun->AddComponent<Light>()->SetColor(Color::White());
        const Rendering::FrameImage& frame = RenderFrame();
        // Light adds to the ambient part and the albedo scales the sum: 0.5 * (0.2 + 1) = 0.6 face
        // on, about 0.454 for the slanted light and 0.1 for a face the light misses. None reaches
        // 1, so no result is hidden by clipping.
        const float value = albedo * (ambient + c.Diffuse);
        const Color32 seen = frame.Pixel(Screen::Width() / 2, Screen::Height() / 2);
        EXPECT_LE(Testing::ColorDistance(seen, {value, value, value, 1}), Testing::kColorTolerance)
            << "light along " << c.LightTravel.x << ", " << c.LightTravel.y << ", " << c.LightTravel.z << " saw " << Testing::Describe(seen);
    }
}

TEST_F(SceneRenderingTest, TheSkyRunsFromItsHorizonToItsPoles) {
    const Color top{0, 0, 1, 1}, horizon{1, 1, 1, 1}, bottom{0, 1, 0, 1};
    // The camera looks level with a vertical field of view of 60°: the top and bottom rows see 30°
    // above and below the horizon, where the height of the view direction is 0.5.
    const struct Case {
        float Exponent;
        // The shares fit 1 - (1 - height)^exponent with a height of 0.5: exponent 1 gives 0.5, and
        // exponent 2 gives 1 - 0.25 = 0.75.
        float Pole; // share of the pole colour at the top and bottom rows
    } cases[] = {{1.0f, 0.5f}, {2.0f, 0.75f}};
    for (const Case& c : cases) {
        RestartEngine();
        auto sky = std::make_shared<Material>();
        sky->SetColorProperty(RenderSettings::kSkyTopColor, top);
        sky->SetColorProperty(RenderSettings::kSkyHorizonColor, horizon);
        sky->SetColorProperty(RenderSettings::kSkyBottomColor, bottom);
        sky->SetFloat(RenderSettings::kSkyExponent, c.Exponent);
        RenderSettings::SetSkybox(sky);
        AddCamera({0, 0, 0}, {0, 0, 1});
        const Rendering::FrameImage& frame = RenderFrame();
        const int middle = Screen::Width() / 2;
        // The middle row looks almost level, so the poles' share there is small enough for the
        // tolerance.
        EXPECT_LE(Testing::ColorDistance(frame.Pixel(middle, Screen::Height() / 2), horizon), Testing::kColorTolerance);
        EXPECT_LE(Testing::ColorDistance(frame.Pixel(middle, Screen::Height() - 1), Color::Lerp(horizon, top, c.Pole)), Testing::kColorTolerance)
            << "exponent " << c.Exponent;
        // Row 0 looks below the horizon and so blends towards the bottom colour. Top and bottom
        // differ, so a sky drawn upside down fails.
        EXPECT_LE(Testing::ColorDistance(frame.Pixel(middle, 0), Color::Lerp(horizon, bottom, c.Pole)), Testing::kColorTolerance)
            << "exponent " << c.Exponent;
    }
}

TEST_F(SceneRenderingTest, VertexColoursMultiplyTheMaterialColour) {
    // Far enough back that both boxes fit across the narrow side of the portrait window.
    Camera* camera = AddCamera({0, 0, -8}, {0, 0, 0});
    auto mesh = std::make_shared<Mesh>(*Mesh::Box());
    // One colour for each vertex. Times the material's (1, 0.5, 1) this gives (0.5, 0.5, 1), which
    // neither factor would show alone.
    mesh->Colors.assign(mesh->Vertices.size(), Color(0.5f, 1.0f, 1.0f, 1.0f));
    auto* renderer = GameObject::Create("Model")->AddComponent<MeshRenderer>();
    renderer->SetMesh(mesh);
    renderer->SetSharedMaterial(std::make_shared<Material>(Color(1.0f, 0.5f, 1.0f, 1.0f)));
    AddCube({2, 0, 0}, {1.0f, 0.5f, 1.0f, 1.0f}); // the same material colour without vertex colours

    const Rendering::FrameImage& frame = RenderFrame();
    const Vector2 model = ScreenPointOf(*camera, {0, 0, 0}), plain = ScreenPointOf(*camera, {2, 0, 0});
    // Stops the test before a pixel outside the image is read.
    ASSERT_LT(plain.x, static_cast<float>(Screen::Width())) << "the plain box is off screen";
    EXPECT_LE(Testing::ColorDistance(frame.Pixel(static_cast<int>(model.x), static_cast<int>(model.y)), {0.5f, 0.5f, 1.0f, 1}), Testing::kColorTolerance);
    EXPECT_LE(Testing::ColorDistance(frame.Pixel(static_cast<int>(plain.x), static_cast<int>(plain.y)), {1.0f, 0.5f, 1.0f, 1}), Testing::kColorTolerance)
        << "a mesh without vertex colours reads them as white, saw " << Testing::Describe(frame.Pixel(static_cast<int>(plain.x), static_cast<int>(plain.y)));
}

TEST_F(SceneRenderingTest, ParticlesAreDrawnAtTheirPositionsInTheirColours) {
    Camera* camera = AddCamera({0, 0, -10}, {0, 0, 0});
    auto* system = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
    ParticleSystem::Particle particles[2];
    particles[0].Position = {-2, 1, 0};
    particles[0].Color = {1, 1, 0, 1};
    particles[1].Position = {3, -2, 0};
    particles[1].Color = {0, 1, 1, 1};
    for (auto& particle : particles) {
        particle.Size = 0.5f;
        particle.RemainingLifetime = 100.0f;
    }
    // The array is filled completely first; the same positions and colours then serve as the
    // expected values.
    system->SetParticles(particles);

    const Rendering::FrameImage& frame = RenderFrame();
    for (const auto& particle : particles) {
        const Vector2 at = ScreenPointOf(*camera, particle.Position);
        EXPECT_LE(Testing::ColorDistance(frame.Pixel(static_cast<int>(at.x), static_cast<int>(at.y)), particle.Color), Testing::kColorTolerance);
    }
}

TEST_F(SceneRenderingTest, SpritesShowFromBothSidesAndBlendByTheirAlpha) {
    const struct Case {
        float CameraZ;
        // The first two rows look at opposite sides of the sprite. The third expects half the tint
        // over the black background, (0.5, 0.3, 0.1).
        float Alpha;
    } cases[] = {{-5.0f, 1.0f}, {5.0f, 1.0f}, {-5.0f, 0.5f}};
    const Color tint{1.0f, 0.6f, 0.2f, 1.0f};
    for (const Case& c : cases) {
        RestartEngine();
        AddCamera({0, 0, c.CameraZ}, {0, 0, 0});
        GameObject* object = GameObject::Create("Sprite");
        // The built-in white sprite is a few pixels wide: scaled up to two units.
        object->GetTransform().SetLocalScale(Vector3(50.0f));
        auto* sprite = object->AddComponent<SpriteRenderer>();
        sprite->SetSprite(std::make_shared<Sprite>(Sprite::kWhite));
        sprite->SetColor({tint.r, tint.g, tint.b, c.Alpha});
        // A sprite of no size would leave the centre black, so this names the cause before the
        // pixel check fails.
        ASSERT_GT(sprite->LocalSize().x, 0.0f) << "the built-in sprite has a texture";

        const Rendering::FrameImage& frame = RenderFrame();
        const Color expected = Color::Lerp(Color::Black(), tint, c.Alpha);
        const Color32 seen = frame.Pixel(Screen::Width() / 2, Screen::Height() / 2);
        EXPECT_LE(Testing::ColorDistance(seen, expected), Testing::kColorTolerance) << "camera at z " << c.CameraZ << ", alpha " << c.Alpha;
        // The sprite must be counted once even when it is seen from behind.
        EXPECT_EQ(RenderStats::Last().Sprites, 1);
    }
}

} // namespace

namespace {

TEST_F(SceneRenderingTest, ABlobShadowIsARoundSoftDiscDarkestInItsMiddle) {
    UseFlatWhiteAmbient();
    // The camera looks almost straight down. The small offset in z keeps its direction from being
    // parallel to the up axis, where the roll of the view would be undefined.
    Camera* camera = AddCamera({0.0f, 8.0f, -0.01f}, {0.0f, 0.0f, 0.0f});
    AddCube({0.0f, -5.0f, 0.0f}, Color::White(), 10.0f); // the ground, its top at height 0
    GameObject* caster = GameObject::Create("Caster");
    auto* shadow = caster->AddComponent<BlobShadow>();
    shadow->SetRadius(1.0f); // strength 0.5 in the middle, on the ground
    const Rendering::FrameImage& frame = RenderFrame();
    // Reads the ground at a world point of height 0. One channel is enough, because a dark shadow
    // on white ground stays grey.
    auto grey = [&](float x, float z) {
        const Vector2 at = ScreenPointOf(*camera, {x, 0.0f, z});
        return static_cast<int>(frame.Pixel(static_cast<int>(at.x), static_cast<int>(at.y)).r);
    };
    // Darkness falls off linearly from the middle to the rim, and the square's corners, outside the
    // circle, leave the ground as it is.
    const struct {
        float X, Z;
        // With d the distance from the middle, the grey is 255 * (1 - 0.5 * (1 - d)), and 255 from
        // d = 1 outwards. The middle gives 128 and d = 0.5 gives 191. The point (0.65, 0.65) has d
        // = 0.92 and gives about 244, while (0.8, 0.8) has d = 1.13 and lies outside the circle.
        // The tolerance of 5 still tells 244 from bare ground.
        int Grey;
    } samples[] = {{0.0f, 0.0f, 128}, {0.5f, 0.0f, 191}, {0.0f, -0.5f, 191}, {0.65f, 0.65f, 244}, {0.8f, 0.8f, 255}, {-0.8f, 0.8f, 255}};
    for (const auto& sample : samples)
        EXPECT_NEAR(grey(sample.X, sample.Z), sample.Grey, Testing::kColorTolerance + 2) << "at " << sample.X << ", " << sample.Z;
}

} // namespace
