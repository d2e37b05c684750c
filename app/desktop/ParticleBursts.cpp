/*
 * Simulates short-lived particles in one fixed-capacity array. Spawn turns a kind of effect into a
 * handful of particles, taking a slot for each from Emit and filling in only what differs from the
 * defaults. Update ages and moves them and packs the survivors to the front. The renderer then
 * reads the array and asks CurrentColor for the faded colour. Randomness comes from one small
 * generator whose state the whole pool shares.
 */
#include "app/desktop/ParticleBursts.h"

#include <cmath>

#include "platform/GameObject.h"

namespace App {

using Engine::Color;
using Engine::Vector3;

namespace {

// Alpha is not looked at: a white tint with any alpha still counts as no tint.
bool IsDefaultTint(Color c) {
    return c.r >= 0.999f && c.g >= 0.999f && c.b >= 0.999f;
}

// The tint replaces the hue only; the kind keeps its own alpha, so tinted smoke stays at 0.7.
Color Pick(Color own, Color tint) {
    return IsDefaultTint(tint) ? own : Color{tint.r, tint.g, tint.b, own.a};
}

} // namespace

// Reserving the full capacity here means Emit's appends never move the array.
ParticleBursts::ParticleBursts(size_t capacity) : _capacity(capacity) {
    _particles.reserve(capacity);
}

// An object without an EffectLook gets sparks.
ParticleBursts::Kind ParticleBursts::KindOf(const Engine::ParticleEffect& effect) {
    const auto* look = effect.Owner().GetComponent<Engine::EffectLook>();
    return look != nullptr ? look->Kind() : Kind::Sparks;
}

// The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216, still below
// 1. The state must not be zero, since the shifts would then give zero for ever.
float ParticleBursts::Next() {
    // xorshift32: cheap, and the bursts need no reproducibility beyond looking random.
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return static_cast<float>(_state >> 8) / static_cast<float>(1u << 24);
}

float ParticleBursts::Range(float lo, float hi) {
    return lo + (hi - lo) * Next();
}

// An even height and an even angle give even cover of a sphere, where three random coordinates
// would crowd the corners. The max guards the root against rounding below zero.
Vector3 ParticleBursts::Direction() {
    const float z = Range(-1, 1);
    const float a = Range(0, 2 * Engine::Mathf::Pi);
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(a), z, r * std::sin(a)};
}

// A full pool reuses slots in turn from _oldest, wrapping at the capacity, which must be above
// zero. The reused slot is reset, so nothing of the former particle leaks into fields the burst
// leaves unset.
ParticleBursts::Particle& ParticleBursts::Emit() {
    if (_particles.size() < _capacity) {
        _particles.emplace_back();
        return _particles.back();
    }
    Particle& p = _particles[_oldest];
    _oldest = (_oldest + 1) % _capacity;
    p = Particle{};
    return p;
}

void ParticleBursts::Spawn(Kind kind, Vector3 at, Vector3 forward, Color tint) {
    // A facing too short to normalise gives way to straight ahead, so the flash and the shell
    // still have a direction.
    if (forward.SqrMagnitude() < 1e-6f) {
        forward = Vector3::Forward();
    }
    forward = forward.Normalized();
    switch (kind) {
    case Kind::Blood:
        for (int i = 0; i < 14; ++i) {
            Particle& p = Emit();
            p.position = at;
            p.velocity = Direction() * Range(1.0f, 3.0f) + Vector3{0, 1.5f, 0};
            p.color = Pick(Color::Hex(0x8A0B0B), tint);
            p.size = Range(0.08f, 0.18f);
            p.gravity = 9;
            p.life = Range(0.35f, 0.6f);
            p.unlit = false;
        }
        break;
    case Kind::MuzzleFlash:
        for (int i = 0; i < 5; ++i) {
            Particle& p = Emit();
            // Five puffs make a tapering tongue: from 0 to 0.32 ahead of the muzzle, shrinking
            // from 0.3 to 0.12.
            p.position = at + forward * (0.08f * static_cast<float>(i));
            p.velocity = forward * Range(1.0f, 3.0f);
            p.color = Pick(i == 0 ? Color::Hex(0xFFF6C0) : Color::Hex(0xFFB020), tint);
            p.size = 0.3f - 0.045f * static_cast<float>(i);
            p.growth = 1.5f;
            p.life = 0.07f;
        }
        break;
    case Kind::Shell: {
        const Vector3 side = Vector3::Cross(Vector3::Up(), forward).Normalized();
        Particle& p = Emit();
        p.position = at;
        p.velocity = side * Range(1.5f, 2.5f) + Vector3{0, Range(1.5f, 2.5f), 0} - forward * 0.5f;
        p.color = Pick(Color::Hex(0xC8A040), tint);
        p.size = 0.06f;
        p.shape = Engine::VisualShape::Box;
        p.gravity = 9.8f;
        p.life = 0.6f;
        p.unlit = false;
        p.fades = false;
        break;
    }
    case Kind::Explosion:
        for (int i = 0; i < 24; ++i) {
            Particle& p = Emit();
            p.position = at + Direction() * 0.2f;
            p.velocity = Direction() * Range(2.0f, 6.0f) + Vector3{0, 2, 0};
            p.color = Pick(Next() < 0.5f ? Color::Hex(0xFF7A1A) : Color::Hex(0xFFD040), tint);
            p.size = Range(0.3f, 0.6f);
            p.growth = 1.2f;
            p.drag = 2.5f;
            p.life = Range(0.35f, 0.7f);
        }
        // The smoke of the blast ignores the tint and stays grey, lit and slower than the fire.
        for (int i = 0; i < 8; ++i) {
            Particle& p = Emit();
            p.position = at + Vector3{0, 0.3f, 0};
            p.velocity = Direction() * 1.2f + Vector3{0, 1.5f, 0};
            p.color = Color::Hex(0x505050, 0.8f);
            p.size = Range(0.5f, 0.8f);
            p.growth = 1.5f;
            p.drag = 1.5f;
            p.life = Range(0.9f, 1.3f);
            p.unlit = false;
        }
        break;
    case Kind::Flame:
        for (int i = 0; i < 18; ++i) {
            Particle& p = Emit();
            p.position = at + Vector3{Range(-0.6f, 0.6f), 0.05f, Range(-0.6f, 0.6f)};
            p.velocity = {Range(-0.3f, 0.3f), Range(1.5f, 3.0f), Range(-0.3f, 0.3f)};
            p.color = Pick(Next() < 0.5f ? Color::Hex(0xFF5A10) : Color::Hex(0xFFC030), tint);
            p.size = Range(0.25f, 0.45f);
            // Flames shrink as they rise. One of size 0.25 living 0.9 s would reach -0.02, which
            // Update's floor of 0.01 prevents.
            p.growth = -0.3f;
            p.life = Range(0.5f, 0.9f);
        }
        break;
    case Kind::Smoke:
        for (int i = 0; i < 10; ++i) {
            Particle& p = Emit();
            p.position = at + Direction() * 0.2f;
            p.velocity = Direction() * 0.4f + Vector3{0, Range(0.6f, 1.2f), 0};
            p.color = Pick(Color::Hex(0x8A8A8A, 0.7f), tint);
            p.size = Range(0.3f, 0.5f);
            p.growth = 0.8f;
            p.drag = 1;
            p.life = Range(0.8f, 1.4f);
            p.unlit = false;
        }
        break;
    case Kind::Sparks:
        for (int i = 0; i < 8; ++i) {
            Particle& p = Emit();
            p.position = at;
            p.velocity = Direction() * Range(1.5f, 3.0f);
            p.color = Pick(Color::Hex(0xFFF0A0), tint);
            p.size = 0.08f;
            p.gravity = 4;
            p.life = 0.3f;
        }
        break;
    }
}

void ParticleBursts::Update(float deltaTime) {
    if (deltaTime <= 0) {
        return;
    }
    size_t keep = 0;
    for (size_t i = 0; i < _particles.size(); ++i) {
        // Survivors are copied down over the dead ones; keep never passes i, so no unread particle
        // is overwritten.
        Particle p = _particles[i];
        p.age += deltaTime;
        if (p.age >= p.life) {
            continue;
        }
        p.velocity.y -= p.gravity * deltaTime;
        // The clamp stops a long frame from reversing the motion: drag 2.5 over 0.5 s would give a
        // factor of -0.25.
        p.velocity *= std::max(0.0f, 1 - p.drag * deltaTime);
        p.position += p.velocity * deltaTime;
        p.size = std::max(0.01f, p.size + p.growth * deltaTime);
        _particles[keep++] = p;
    }
    _particles.resize(keep);
    // The shrunken array takes appends first, and the index must name a real slot once it is full
    // again.
    if (_oldest >= _particles.size()) {
        _oldest = 0;
    }
}

// Smoke of alpha 0.7 at half its life gives 0.35. Dividing is sound because every kind sets a life
// above zero.
Color ParticleBursts::CurrentColor(const Particle& p) {
    Color c = p.color;
    if (p.fades) {
        c.a *= 1 - p.age / p.life;
    }
    return c;
}

} // namespace App
