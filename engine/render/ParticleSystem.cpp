/*
 * Simulates and draws one particle effect. Play restarts the cycle and emits the burst, Update
 * moves the particles, drops the expired ones and then emits what the frame owes, and Draw maps
 * each one to the screen as a sprite or a plain quad. Because Update removes before it emits, the
 * places of dead particles count as free under maxParticles in the same frame.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/RenderDevice.h"

namespace engine {

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    _playing = false;
    _particles.clear();
}

void ParticleSystem::Play() {
    if (_playing) return;
    _playing = true;
    _cycleTime = 0;
    _emitDebt = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop() {
    _playing = false;
}

void ParticleSystem::Emit(int count) {
    if (!HasWorld() || count <= 0) return;
    Random& rnd = GetWorld().GetRandom();
    const Vec2 origin = GetNode()->GetPosition().XY();
    auto range = [&](FloatRange r) { return r.max > r.min ? rnd.Range(r.min, r.max) : r.min; };
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < maxParticles; ++i) {
        Particle p;
        p.position = origin + (spawnRadius > 0 ? rnd.InsideUnitCircle() * spawnRadius : Vec2{});
        p.velocity = rnd.OnUnitCircle() * range(startSpeed);
        // The floor keeps the division by lifetime in Draw away from zero.
        p.lifetime = std::max(1e-3f, range(startLifetime));
        p.size = range(startSize);
        p.rotation = range(startRotation);
        p.color = startColor;
        _particles.push_back(p);
    }
}

void ParticleSystem::Update() {
    const float dt = GetWorld().GetTime().GetDeltaTime();
    if (dt <= 0) return;
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!_playing) return;
    _cycleTime += dt;
    _emitDebt += emissionRate * dt;
    const int due = static_cast<int>(_emitDebt);
    // The fraction is carried over: at 30 per second and a dt of 0.02, the first frame owes 0.6
    // and emits none, the second owes 1.2, emits one and keeps 0.2.
    _emitDebt -= static_cast<float>(due);
    Emit(due);
    if (_cycleTime >= duration) {
        if (loop && duration > 0) {
            // The overshoot goes into the next cycle: a cycle time of 1.05 with a duration of 1
            // restarts at 0.05.
            _cycleTime = std::fmod(_cycleTime, duration);
            Emit(burstCount);
        } else {
            _playing = false;
        }
    }
}

void ParticleSystem::Draw(RenderContext& ctx) {
    const float spriteW = sprite ? std::max(sprite->Size().x, 1e-4f) : 1.0f;
    for (const Particle& p : _particles) {
        const float t = Clamp01(p.age / p.lifetime);
        Color c = p.color;
        if (fadeOut) c.a *= 1 - t;
        if (c.a <= 0) continue;
        const float size = p.size * Lerp(1.0f, sizeOverLifeEnd, t);
        if (size <= 0) continue;
        // Dividing by the sprite's width makes size the drawn width, and the height follows in
        // proportion.
        const float k = size / spriteW, r = p.rotation * kDeg2Rad;
        const float cs = std::cos(r) * k, sn = std::sin(r) * k;
        const Affine2 m = ctx.worldToScreen * Affine2{cs, sn, -sn, cs, p.position.x, p.position.y};
        if (sprite) {
            ctx.device.DrawSprite(*sprite, m, c);
            continue;
        }
        const Vec2 q[4] = {m.Apply({-0.5f, -0.5f}), m.Apply({0.5f, -0.5f}), m.Apply({0.5f, 0.5f}),
                           m.Apply({-0.5f, 0.5f})};
        ctx.device.FillQuad(q, c);
    }
}

}  // namespace engine
