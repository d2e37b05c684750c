#pragma once

#include <cstdint>
#include <vector>

#include "platform/EffectLook.h"
#include "platform/Math.h"
#include "platform/Visual.h"

namespace App {

// The short particle bursts the scene asks for through ParticleEffect::Play: blood, muzzle flash,
// shell, explosion, flame and smoke, each with its own motion and colours, simulated on the CPU and
// drawn by the scene renderer as small instanced shapes. The pool is fixed: when it is full the
// oldest particles give way, so a busy battle never allocates.
class ParticleBursts {
public:
    using Kind = Engine::EffectKind;
    struct Particle {
        Engine::Vector3 position;
        Engine::Vector3 velocity;
        Engine::Color color;
        float size = 0.1f;
        float growth = 0;  // size change per second
        float gravity = 0; // downward acceleration
        float drag = 0;    // fraction of velocity lost per second
        float age = 0;
        float life = 1;
        Engine::VisualShape shape = Engine::VisualShape::Sphere;
        bool unlit = true;
        bool fades = true;
    };

    explicit ParticleBursts(size_t capacity = 1536);

    // The burst an effect asks for: the kind its object's EffectLook names.
    static Kind KindOf(const Engine::ParticleEffect& effect);
    // `forward` is the emitter's facing (the muzzle's direction, the shell's ejection side); `tint`
    // replaces the kind's own colour when it is not white.
    void Spawn(Kind kind, Engine::Vector3 at, Engine::Vector3 forward, Engine::Color tint);
    void Update(float deltaTime);
    void Clear() { _particles.clear(); }

    const std::vector<Particle>& Particles() const { return _particles; }
    // Colour with the fade of age applied.
    static Engine::Color CurrentColor(const Particle& p);

private:
    Particle& Emit();
    float Next();                    // uniform in [0, 1)
    float Range(float lo, float hi); // uniform in [lo, hi)
    Engine::Vector3 Direction();     // uniform on the unit sphere

    std::vector<Particle> _particles;
    size_t _capacity;
    size_t _oldest = 0;
    uint32_t _state = 0x9E3779B9u;
};

} // namespace App
