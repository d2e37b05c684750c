#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Animation.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Tweens.h"

namespace Engine {
class Collider;
class GameObject;
class ParticleEffect;
class Rigidbody;
class Transform;
} // namespace Engine

namespace Game {

class AudioController;
class CharacterController;
class Zombie;

// The Distance zombie's grenade: rests in the thrower's hand, flies a curved path to where the survivor
// stood when thrown, explodes and hurts the survivor with the thrower's attack force, then returns to
// the hand. A flight under way finishes even when its thrower dies meanwhile.
class Grenade : public Engine::Component {
public:
    // Set once by the battle builder, every part required (a missing one throws Engine::WiringError).
    struct Parts {
        Engine::ParticleEffect* flame = nullptr;
        Engine::ParticleEffect* explosion = nullptr;
        Engine::GameObject* grenadeModel = nullptr;
        Engine::Collider* sphereCollider = nullptr;
        Engine::Rigidbody* rb = nullptr;
        Engine::Transform* handTr = nullptr;
        Engine::Transform* pointForGrenade = nullptr;
        Zombie* zombie = nullptr;
    };
    void SetParts(const Parts& parts);
    void SetCurve(Engine::AnimationCurve curve) { _animationCurve = std::move(curve); }
    void SetTrajectory(int32_t pointsCount, float duration);

    void ThrowGrenade();
    void Throw(const std::vector<Engine::Vector3>& path);
    void Explosion();
    void ResetGrenade();

    bool InFlight() const { return _inFlight; }
    const std::vector<Engine::Vector3>& LastPath() const { return _path; }

protected:
    void Created() override;

private:
    Parts _parts;
    Engine::AnimationCurve _animationCurve;
    int32_t _grenadeTragectoryPointsCount = 10;
    float _duration = 1.5f;
    std::vector<Engine::Vector3> _path;
    bool _inFlight = false;
    // One throw's tweens and calls, all ended when the grenade is reset into the hand.
    Engine::TweenOwner _throw;
    Engine::OwnedTween _moveTween{_throw};
    Engine::OwnedTween _rotateTween{_throw};
    Engine::OwnedTween _resetTween{_throw};
    Engine::OwnedTween _flameSoundTween{_throw};
    AudioController* _audioController = nullptr;
    CharacterController* _characterController = nullptr;
};

} // namespace Game
