#pragma once

#include "platform/Component.h"

namespace Engine {

// Which burst the front-end plays for the ParticleEffect of its object, set by the scene builder; an
// effect without one plays sparks.
enum class EffectKind { Blood, MuzzleFlash, Shell, Explosion, Flame, Smoke, Sparks };
class EffectLook : public Component {
public:
    explicit EffectLook(EffectKind kind = EffectKind::Sparks) : _kind(kind) {}
    EffectKind Kind() const { return _kind; }

private:
    EffectKind _kind;
};

} // namespace Engine
