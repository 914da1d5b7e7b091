#pragma once
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/SerializedField.h"

#include <span>
#include <vector>

namespace Engine {

// A simple emitter: while it plays it sends particles out of its object's world position in random
// directions, at `rate` per second, for `duration` seconds (or for ever when it loops). Particles
// live in world space and are simulated on the frame clock in Update, so a headless run moves them
// exactly like a windowed one; the renderer only reads them.
class ParticleSystem final : public Behaviour {
public:
    struct Particle {
        Vector3 Position{0.0f};
        Vector3 Velocity{0.0f};
        Engine::Color Color = Engine::Color::White();
        float Size = 1.0f;
        float RemainingLifetime = 0.0f; // seconds; the particle is removed when this reaches 0
    };

    // Starts a play from its beginning: the duration counts again from now. Particles already out stay.
    void Play();
    // Ends the play: no further emission. Particles already out live on until their lifetime ends.
    void Stop();
    // Removes every live particle.
    void Clear();
    // From Play until Stop, or, without loop, until the duration has passed and the last particle is gone.
    bool IsPlaying() const { return _playing; }
    // Whether the play still emits (inside the duration, or looping, and not stopped).
    bool IsEmitting() const { return _emitting; }
    // Seconds since the current play started.
    float PlayTime() const { return _playTime; }

    // Emits `count` particles at once, regardless of the rate (within maxParticles).
    void Emit(int count);

    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    int MaxParticles() const { return _maxParticles; }
    void SetMaxParticles(int count) { _maxParticles = count; }
    float StartSpeed() const { return _startSpeed; }
    void SetStartSpeed(float speed) { _startSpeed = speed; }
    float StartLifetime() const { return _startLifetime; }
    void SetStartLifetime(float seconds) { _startLifetime = seconds; }
    float StartSize() const { return _startSize; }
    void SetStartSize(float size) { _startSize = size; }
    const Color& StartColor() const { return _startColor; }
    void SetStartColor(const Color& color) { _startColor = color; }
    float Rate() const { return _rate; }
    void SetRate(float particlesPerSecond) { _rate = particlesPerSecond; }

    std::span<const Particle> Particles() const { return _particles; }
    // Replaces the live particles (the first maxParticles of them).
    void SetParticles(std::span<const Particle> particles);

    static constexpr auto SerializedFields() {
        return std::tuple{MakeField("duration", &ParticleSystem::_duration),
                          MakeField("loop", &ParticleSystem::_loop),
                          MakeField("maxParticles", &ParticleSystem::_maxParticles),
                          MakeField("startSpeed", &ParticleSystem::_startSpeed),
                          MakeField("startLifetime", &ParticleSystem::_startLifetime),
                          MakeField("startSize", &ParticleSystem::_startSize),
                          MakeField("startColor", &ParticleSystem::_startColor),
                          MakeField("rate", &ParticleSystem::_rate)};
    }

protected:
    void Update() override;
    // A switched-off effect (for example one returned to a pool) comes back with nothing left over.
    void OnDisable() override;

private:
    void Simulate(float deltaTime);
    void EmitOne(const Vector3& origin);
    size_t Capacity() const { return _maxParticles > 0 ? static_cast<size_t>(_maxParticles) : 0; }

    float _duration = 1.0f;
    bool _loop = false;
    int _maxParticles = 1000;
    float _startSpeed = 5.0f;
    float _startLifetime = 1.0f;
    float _startSize = 1.0f;
    Color _startColor = Color::White();
    float _rate = 10.0f;

    bool _playing = false;
    bool _emitting = false;
    float _playTime = 0.0f;
    float _emitDebt = 0.0f; // fractional particles owed by the rate, carried between frames
    std::vector<Particle> _particles;
};

} // namespace Engine
