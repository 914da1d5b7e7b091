#include "engine/rendering/ParticleSystem.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void ParticleSystem::Play() {
    _playing = true;
    _emitting = true;
    _playTime = 0.0f;
    _emitDebt = 0.0f;
}

void ParticleSystem::Stop() {
    _playing = false;
    _emitting = false;
    _emitDebt = 0.0f;
}

void ParticleSystem::Clear() {
    _particles.clear();
    if (!_emitting) _playing = false;
}

void ParticleSystem::SetParticles(std::span<const Particle> particles) {
    const size_t count = std::min(particles.size(), Capacity());
    _particles.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(count));
}

void ParticleSystem::Emit(int count) {
    const Vector3 origin = GetTransform().Position();
    for (int i = 0; i < count && _particles.size() < Capacity(); ++i) EmitOne(origin);
}

void ParticleSystem::EmitOne(const Vector3& origin) {
    // Uniform on the unit sphere: z uniform in [-1, 1] and the angle around it uniform.
    const float z = Random::Range(-1.0f, 1.0f);
    const float angle = Random::Range(0.0f, 2.0f * 3.14159265f);
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const Vector3 direction(ring * std::cos(angle), ring * std::sin(angle), z);
    Particle particle;
    particle.Position = origin;
    particle.Velocity = direction * _startSpeed;
    particle.Color = _startColor;
    particle.Size = _startSize;
    particle.RemainingLifetime = _startLifetime;
    _particles.push_back(particle);
}

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

void ParticleSystem::OnDisable() {
    Stop();
    _particles.clear();
}

void ParticleSystem::Simulate(float deltaTime) {
    if (deltaTime < 0.0f) deltaTime = 0.0f;
    for (Particle& particle : _particles) {
        particle.RemainingLifetime -= deltaTime;
        particle.Position += particle.Velocity * deltaTime;
    }
    std::erase_if(_particles, [](const Particle& particle) { return particle.RemainingLifetime <= 0.0f; });

    if (_emitting) {
        // Without a loop only the part of this frame that lies inside the duration emits, so the
        // number of particles of a play does not depend on the frame rate.
        const float emitTime = _loop ? deltaTime : std::clamp(_duration - _playTime, 0.0f, deltaTime);
        _emitDebt += std::max(0.0f, _rate) * emitTime;
        // The slack keeps float sums of frame times (60 × 1/60 is not exactly 1) from losing the
        // last particle of a play; the debt may then dip a hair below zero.
        const float whole = std::floor(_emitDebt + 1e-4f);
        _emitDebt -= whole;
        // Particles that find no room are dropped, not owed.
        const size_t room = _particles.size() < Capacity() ? Capacity() - _particles.size() : 0;
        const size_t count = whole < static_cast<float>(room) ? static_cast<size_t>(whole) : room;
        const Vector3 origin = GetTransform().Position();
        for (size_t i = 0; i < count; ++i) EmitOne(origin);
    }
    if (_playing) _playTime += deltaTime;
    if (_emitting && !_loop && _playTime >= _duration) _emitting = false;
    if (!_emitting && _particles.empty()) _playing = false;
}

} // namespace Engine
