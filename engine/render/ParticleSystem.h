#pragma once
// A simple world-space particle effect (box completion, bar breaks): a burst when it starts, an
// optional steady emission for its duration, gravity, and particles that shrink or fade over their
// life. Simulated on game time with the world's random generator, so headless runs repeat exactly.
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

struct FloatRange {
    float min = 0, max = 0;
};

struct Particle {
    Vec2 position, velocity;
    float age = 0, lifetime = 1, size = 0.2f, rotation = 0;
    Color color;
};

class ParticleSystem : public Renderer {
public:
    Color startColor = Color::White();
    FloatRange startLifetime{0.6f, 1.0f};  // seconds
    FloatRange startSpeed{2, 4};           // world units per second, in a random direction
    FloatRange startSize{0.15f, 0.3f};     // world units
    FloatRange startRotation{0, 360};      // degrees
    Vec2 gravity{0, -9.8f};                // world units per second squared
    float spawnRadius = 0;                 // particles start within this distance of the node
    int burstCount = 20;                   // emitted at the start of every cycle
    float emissionRate = 0;                // particles per second while emitting
    float duration = 1;                    // seconds of one cycle
    bool loop = false;
    bool playOnAwake = true;
    const Sprite* sprite = nullptr;  // null: small squares
    float sizeOverLifeEnd = 1;       // size multiplier reached at the end of a particle's life
    bool fadeOut = true;             // alpha falls to zero over a particle's life
    int maxParticles = 1000;

    void Play();
    // Stops emitting; live particles run out their lives.
    void Stop();
    void Clear() { _particles.clear(); }
    bool IsPlaying() const { return _playing; }
    // Emitting, or particles still on screen.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    const std::vector<Particle>& GetParticles() const { return _particles; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Draw(RenderContext& ctx) override;

private:
    void Emit(int count);

    std::vector<Particle> _particles;
    bool _playing = false;
    float _cycleTime = 0;
    float _emitDebt = 0;
};

}  // namespace engine
