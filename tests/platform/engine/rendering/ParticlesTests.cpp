/*
 * Drives one particle system through emission, ageing, stopping and loading from data, and checks
 * its particle list after a known number of frames. The fixture places an emitter at (3, 4, 5) and
 * leaves the system idle, so a test has to call Play, Emit or SetParticles to get particles. With
 * frames of 0.125 s a rate of 8 gives one particle per frame, which is why many of the expected
 * counts equal the number of frames stepped.
 */
#include "engine/Engine.h"
#include "engine/Serialization.h"
#include "engine/assets/AssetCodecs.h"
#include "engine/Random.h"
#include "engine/rendering/ParticleSystem.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;

namespace {

class ParticlesTest : public Testing::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // Binary-exact frames, so counts of emitted particles are exact.
        SetFrameStep(0.125);
        emitter = GameObject::Create("Emitter");
        emitter->GetTransform().SetPosition({3, 4, 5});
        particles = emitter->AddComponent<ParticleSystem>();
    }

    GameObject* emitter = nullptr;
    ParticleSystem* particles = nullptr;
};

} // namespace

TEST_F(ParticlesTest, ANewSystemHasTheDocumentedDefaultsAndDoesNotPlayByItself) {
    EXPECT_FLOAT_EQ(particles->Duration(), 1.0f);
    EXPECT_FALSE(particles->Loop());
    StepFrames(4);
    EXPECT_FALSE(particles->IsPlaying());
    EXPECT_TRUE(particles->Particles().empty());
}

TEST_F(ParticlesTest, APlayEmitsRateTimesDurationThenEndsWhenItsLastParticleDies) {
    particles->SetRate(8.0f);
    particles->SetDuration(1.0f);
    particles->SetStartLifetime(1.0f);
    particles->Play();
    // One particle is born per frame and lives 8 frames. After frame 8 all eight are out; by frame
    // 12 those born in frames 1 to 4 have died, and by frame 16 the last one has too.
    StepFrames(4);
    EXPECT_EQ(particles->Particles().size(), 4u);
    EXPECT_TRUE(particles->IsEmitting());
    StepFrames(4);
    EXPECT_EQ(particles->Particles().size(), 8u);
    EXPECT_FALSE(particles->IsEmitting()) << "the duration is over";
    EXPECT_TRUE(particles->IsPlaying()) << "its particles are still out";
    StepFrames(4);
    EXPECT_EQ(particles->Particles().size(), 4u) << "the first four have lived their second; nothing new came";
    StepFrames(4);
    EXPECT_TRUE(particles->Particles().empty());
    EXPECT_FALSE(particles->IsPlaying());
}

TEST_F(ParticlesTest, TheCountOfAPlayDoesNotDependOnTheFrameRate) {
    // A frame now earns 10 / 60, a sixth of a particle, so fractions must carry over between
    // frames to reach 10. The 2 s run past the default duration of 1 s, and a lifetime of 5 s
    // keeps the early ones countable.
    SetFrameStep(1.0 / 60.0);
    particles->SetRate(10.0f);
    particles->SetStartLifetime(5.0f);
    particles->Play();
    AdvanceSeconds(2.0);
    EXPECT_EQ(particles->Particles().size(), 10u);
}

TEST_F(ParticlesTest, NewParticlesLeaveTheEmitterWithTheStartValues) {
    particles->SetRate(8.0f);
    particles->SetStartSpeed(2.0f);
    particles->SetStartSize(0.25f);
    particles->SetStartLifetime(3.0f);
    particles->SetStartColor(Color(1.0f, 0.5f, 0.0f, 1.0f));
    particles->Play();
    StepFrames(1);
    ASSERT_EQ(particles->Particles().size(), 1u);
    const ParticleSystem::Particle& born = particles->Particles()[0];
    // A particle is neither moved nor aged in the frame of its birth: it still sits at the emitter
    // with its full 3 s left.
    EXPECT_EQ(born.Position, Vector3(3, 4, 5));
    EXPECT_NEAR(glm::length(born.Velocity), 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(born.Size, 0.25f);
    EXPECT_EQ(born.Color, Color(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(born.RemainingLifetime, 3.0f);
}

TEST_F(ParticlesTest, ParticlesMoveByTheirVelocityAndAgeOnTheFrameClock) {
    ParticleSystem::Particle particle;
    particle.Position = {0, 0, 0};
    particle.Velocity = {2, 0, -4};
    particle.RemainingLifetime = 0.3f;
    // Particles handed in this way move and age without Play. Two frames are 0.25 s, so x becomes
    // 2 × 0.25 = 0.5 and z becomes -1, with 0.05 s left; the third frame uses that up.
    particles->SetParticles(std::vector<ParticleSystem::Particle>{particle});
    StepFrames(2);
    ASSERT_EQ(particles->Particles().size(), 1u);
    EXPECT_EQ(particles->Particles()[0].Position, Vector3(0.5f, 0.0f, -1.0f));
    EXPECT_NEAR(particles->Particles()[0].RemainingLifetime, 0.05f, 1e-6f);
    StepFrames(1);
    EXPECT_TRUE(particles->Particles().empty());
}

TEST_F(ParticlesTest, MaxParticlesCapsBothEmissionAndSetParticles) {
    particles->SetMaxParticles(5);
    particles->SetRate(1000.0f);
    particles->Play();
    // The rate would give 125 particles per frame, so the cap is reached in the first one.
    StepFrames(2);
    EXPECT_EQ(particles->Particles().size(), 5u);
    particles->SetParticles(std::vector<ParticleSystem::Particle>(9));
    EXPECT_EQ(particles->Particles().size(), 5u);
}

TEST_F(ParticlesTest, ALoopingSystemKeepsEmittingUntilStopped) {
    particles->SetLoop(true);
    particles->SetRate(8.0f);
    particles->SetStartLifetime(10.0f);
    particles->Play();
    StepFrames(24); // three durations
    EXPECT_EQ(particles->Particles().size(), 24u);
    EXPECT_TRUE(particles->IsEmitting());
    particles->Stop();
    // After Stop the system no longer counts as playing although particles are out, unlike a play
    // whose duration has run out. The lifetime of 10 s outlasts the 4 s stepped here, so none die.
    EXPECT_FALSE(particles->IsPlaying());
    StepFrames(8);
    EXPECT_EQ(particles->Particles().size(), 24u) << "stopping ends emission, not the particles already out";
}

TEST_F(ParticlesTest, SwitchingTheObjectOffStopsAndClears) {
    particles->SetLoop(true);
    particles->SetRate(8.0f);
    particles->Play();
    StepFrames(2);
    // Takes effect at once: the checks that follow run without another frame.
    emitter->SetActive(false);
    EXPECT_FALSE(particles->IsPlaying());
    EXPECT_TRUE(particles->Particles().empty());
    emitter->SetActive(true);
    StepFrames(2);
    EXPECT_TRUE(particles->Particles().empty()) << "a re-enabled effect waits for Play";
}

TEST_F(ParticlesTest, DirectionsComeFromTheSeededEngineRandomSource) {
    auto run = [&](uint32_t seed) {
        // The list returned below holds whatever is in the system, so particles of the previous
        // run must go first or the two runs could not be compared.
        particles->Clear();
        Random::InitState(seed);
        particles->Emit(64);
        std::vector<Vector3> velocities;
        for (const auto& particle : particles->Particles()) velocities.push_back(particle.Velocity);
        return velocities;
    };
    const std::vector<Vector3> first = run(7);
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
    // Grows a box around the velocities, starting from zero. Reaching beyond -1 and 1 on the three
    // axes shows that the directions spread to both sides of each.
    Vector3 low(0.0f), high(0.0f);
    for (const Vector3& velocity : first) {
        low = glm::min(low, velocity);
        high = glm::max(high, velocity);
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_LT(low[axis], -1.0f) << "axis " << axis;
        EXPECT_GT(high[axis], 1.0f) << "axis " << axis;
    }
}

TEST_F(ParticlesTest, FieldsReadFromDataByTheirSerializedNames) {
    const auto json = Engine::ParseJsonTextOrThrow(R"({"duration": 2.5, "loop": true, "maxParticles": 12, "startSpeed": 3,
        "startLifetime": 0.75, "startSize": 0.5, "startColor": {"r": 1, "g": 0, "b": 0, "a": 1}, "rate": 40})");
    // Read returns an error that tests false on success and fills the existing component in place.
    ASSERT_FALSE(JsonCodec<ParticleSystem>::Read(json, *particles));
    EXPECT_FLOAT_EQ(particles->Duration(), 2.5f);
    EXPECT_TRUE(particles->Loop());
    EXPECT_EQ(particles->MaxParticles(), 12);
    EXPECT_FLOAT_EQ(particles->StartSpeed(), 3.0f);
    EXPECT_FLOAT_EQ(particles->StartLifetime(), 0.75f);
    EXPECT_FLOAT_EQ(particles->StartSize(), 0.5f);
    EXPECT_EQ(particles->StartColor(), Color::Red());
    EXPECT_FLOAT_EQ(particles->Rate(), 40.0f);
}
