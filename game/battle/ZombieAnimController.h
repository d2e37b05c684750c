#pragma once

#include <cstdint>

#include "platform/Component.h"

namespace Engine {
class Animator;
}

namespace Game {

enum class ZombieAnimationType : int32_t;
enum class ZombieType : int32_t;

// Maps a zombie's animation requests onto its kind's state-machine triggers and parameters.
class ZombieAnimController : public Engine::Component {
public:
    // Required: a missing animator throws Engine::WiringError.
    void SetAnimator(Engine::Animator* animator);
    void ZombieAnimation(ZombieType zombieType, ZombieAnimationType zombieAnimation);
    void ChangeAnimationSpeed(int32_t speed);
    Engine::Animator* GetAnimator() const { return _animator; }

private:
    Engine::Animator* _animator = nullptr;
    bool _distanceBool = false;
};

} // namespace Game
